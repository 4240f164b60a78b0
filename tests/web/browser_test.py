#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build in a real browser: serves the site (scripts/serve-web) on 127.0.0.1, opens it in
headless Chromium (driven through its DevTools protocol) and checks that the page draws the game, that
a scripted run given in the page's address works, that a save survives opening the page again, that a
player on a phone plays a whole session with a finger (touch events, not the mouse), and that a save
another page finishes late is not lost.

    browser_test.py SITE_FOLDER [--chromium PATH] [--keep DIR]

Prints one line per check and a closing 'N passed, N failed'; exits non-zero when a check failed.
"""
import argparse
import base64
import concurrent.futures
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from chromium import Chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(__file__))))

# The first session of the scripted check, in the same language as the desktop's scripts.
FIRST_VISIT = """wait 1
click Portrait1
type NickField Webtester
type CityField Kraków
wait 0.1
click CreateCharacterButton
wait 1
press ClickObject
press ClickObject
press ClickObject
screenshot after-clicks
wait 1
quit
"""


# The pretend local time of the touch session's first day; the browser's time zone is UTC.
FIRST_DAY = "2026-03-14 15:00:00"
NEXT_DAYS = ("2026-03-15 15:30:00", "2026-03-16 16:00:00")
# What closes the panels that open by themselves: messages, and a decision (answered No).
MESSAGES = ("InformationPanelClose", "GainInformationPanelClose", "DecisionNo")
SAVE_KEY = ("(() => { const k = Object.keys(localStorage).find((k) => k.endsWith('/Save.json'));"
            " return k || ''; })()")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("unexpected PNG format")
        elif tag == b"IDAT":
            idat += body
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def looks_like_the_game(png):
    """What is wrong with a screenshot of the first screen, or '' when it shows the game: the night
    city behind the cream character panel, in many colours (not a blank or an error page)."""
    width, height, rows = read_png(png)
    sample = [rows[y][x] for y in range(0, height, 4) for x in range(0, width, 4)]
    cream = sum(1 for r, g, b in sample if r > 240 and g > 225 and 200 < b < 245)
    night = sum(1 for r, g, b in sample if b > r + 15 and b > 40 and r < 90)
    colours = len(set(sample))
    problems = []
    # The panel takes an eighth of a 16:9 screen or more (it is sized for a phone's screen).
    if cream < len(sample) * 0.12:
        problems.append("little of the character panel's cream (%d of %d)" % (cream, len(sample)))
    if night < len(sample) * 0.03:
        problems.append("little of the night sky (%d of %d)" % (night, len(sample)))
    if colours < 200:
        problems.append("only %d colours" % colours)
    return "; ".join(problems)


def wait_until_drawn(browser, timeout=60):
    """Waits for the first frame and every picture on it; the page's state, or None."""
    return browser.wait_for("(() => { const d = document.body ? document.body.dataset : {};"
                            " if (d.state === 'failed') return 'failed';"
                            " return d.firstFrameMs && d.artLoading === '0' ? d.firstFrameMs : ''; })()", timeout)


def run_script(browser, base, script, timeout=120):
    """Opens the page with a script and waits for its results; the results, or None."""
    browser.open(base + "?script=" + urllib.parse.quote(script))
    text = browser.wait_for("document.getElementById('script-result').textContent", timeout)
    return json.loads(text) if text else None


class Finger:
    """A player's finger on a phone-sized touch screen: finds the game's objects on the page
    (AS.locate) and touches them with touch events, as a phone sends them."""

    def __init__(self, browser):
        self.browser = browser

    def locate(self, name):
        return self.browser.evaluate("AS.locate(%s)" % json.dumps(name))

    def touch(self, name, times=1, timeout=30):
        """Touches the middle of the active object NAME (that many times) once it takes presses and
        stands still (a panel grows as it opens); False if it never did."""
        deadline, before = time.time() + timeout, None
        while time.time() < deadline:
            box = self.locate(name)
            if box and box["on"] and box == before:
                for _ in range(times):
                    self.browser.tap(box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
                return True
            before = box
            time.sleep(0.15)
        return False

    def type(self, text):
        self.browser.call("Input.insertText", text=text)

    def close_messages(self, closers=MESSAGES):
        """Closes the messages that are open, and those that follow each other (the introduction's steps),
        answering No to a decision: done when none has been open for a second."""
        quiet_since = time.time()
        for _ in range(200):
            open_one = next((name for name in closers if self.locate(name)), None)
            if open_one:
                self.touch(open_one, timeout=5)
                quiet_since = time.time()
            elif time.time() - quiet_since > 1:
                return True
            time.sleep(0.1)
        return False

    def steps(self, names):
        """Touches each named object in turn (None: closes the messages a touch opened); '' when all were
        touched, else the name that could not be."""
        for name in names:
            if name is None:
                if not self.close_messages():
                    return "the messages"
            elif not self.touch(name):
                return name
        return ""

    def create_character(self, nick, city):
        """Makes the new player's character on its panel and closes the messages after it; a problem or ''."""
        for name, text in [("Portrait1", None), ("NickField", nick), ("CityField", city),
                           ("CreateCharacterButton", None)]:
            if not self.touch(name):
                return "could not touch %s on the character panel" % name
            if text:
                if not self.browser.wait_for("document.activeElement === document.getElementById('field')", 10):
                    return "touching %s did not open the page's text field" % name
                self.type(text)
        if not self.close_messages():
            return "the messages after the character panel do not close"
        return ""

    def saved(self, condition, timeout=30):
        """The save in the browser's storage once condition(save) holds (None at the timeout)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            key = self.browser.evaluate(SAVE_KEY)
            text = self.browser.evaluate("localStorage.getItem(%s)" % json.dumps(key)) if key else None
            try:
                save = json.loads(text) if text else None
            except ValueError:
                save = None
            if save is not None and condition(save):
                return save
            time.sleep(0.1)
        return None


def open_phone_page(browser, url):
    """The page at url on a 844x390 touch phone at 3x in the UTC time zone, drawn; a problem or ''."""
    error = browser.open(url)
    if error:
        return "the page did not load: " + error
    state = wait_until_drawn(browser)
    if state == "failed":
        return "the page says the game could not start"
    return "" if state else "nothing was drawn within a minute"


def new_player_on_phone(browser, finger, base, nick, city):
    """The game's page on the phone, on the first day, past the character panel; a problem or ''."""
    browser.phone(844, 390, 3)
    browser.call("Emulation.setTimezoneOverride", timezoneId="UTC")
    return (open_phone_page(browser, base + "?clock=" + urllib.parse.quote(FIRST_DAY))
            or finger.create_character(nick, city))


def touch_session(chromium, base):
    """A new player on a phone, with a finger only: creates the character, taps the phone, buys in the
    shop, starts work, comes back on the next two days to the save (the shift over each time) and works
    again, then pays for a course with the cash. What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        problem = new_player_on_phone(browser, finger, base, "Fingers", "Gdańsk")
        if problem:
            return problem

        taps = 25
        if not finger.touch("ClickObject", times=taps):
            return "the phone cannot be touched"
        if not finger.touch("SaveButton"):
            return "the save button cannot be touched"
        first = finger.saved(lambda s: s.get("actualClicks", 0) > 0)
        if not first:
            return "no save with the taps after touching the save button"
        if first.get("characterNick") != "fingers" or first.get("characterCity") != "gdańsk":
            return "the character in the save is %r from %r" % (first.get("characterNick"), first.get("characterCity"))
        if first["actualClicks"] != taps or not first["actualAttention"] > 0:
            return "%d taps counted %d clicks and %r attention" % (taps, first["actualClicks"], first["actualAttention"])
        finger.close_messages()

        # A job's period and a course each tell their story (and what they paid) in a message; the
        # purchase buzzes the phone (the page's vibration is recorded instead).
        browser.evaluate("window.vibrated = []; navigator.vibrate = (ms) => window.vibrated.push(ms) > 0")
        missed = finger.steps(("ShopButton", "ShopItem0Open", "ShopBuyButton", "ShopBuyPanelClose", "ShopPanelClose",
                               "WorkButton", "WorkGo0", None, "WorkPanelClose", "SaveButton"))
        if missed:
            return "could not touch %s (shop and work)" % missed
        bought = finger.saved(lambda s: s["shopProgress"][0] == 1 and s["workInProgress"])
        if not bought:
            return "the save shows no shop level or no shift after buying and starting work"
        if not bought["actualAttention"] < first["actualAttention"]:
            return "buying left attention at %r (it was %r)" % (bought["actualAttention"], first["actualAttention"])
        if not bought["actualCash"] > first["actualCash"]:
            return "the shift's first period paid nothing: cash %r" % bought["actualCash"]
        if browser.evaluate("window.vibrated") != [25]:
            return "the purchase vibrated %r" % browser.evaluate("window.vibrated")
        finger.close_messages()

        # Two more days, in the same browser: each time the save comes back, the shift has ended, and
        # another shift pays; three shifts pay for the first course.
        working = bought
        for day in NEXT_DAYS:
            problem = open_phone_page(browser, base + "?clock=" + urllib.parse.quote(day))
            if problem:
                return "on %s: %s" % (day, problem)
            if not finger.close_messages(("IdleGainCollect",) + MESSAGES):
                return "the panels of %s do not close" % day
            missed = finger.steps(("SaveButton", None))
            back = missed or finger.saved(lambda s: s["lastTime"] > working["lastTime"] + 80000)
            if missed or not back:
                return "no save on %s" % day
            if back["characterNick"] != "fingers" or back["shopProgress"][0] != 1:
                return "%s did not start from the save: %r" % (day, back)
            if back["workInProgress"] or back["secondsInWorkLeft"] != 0:
                return "the shift did not end by %s: %r" % (day, back)
            if back["daysPlayed"] != working["daysPlayed"] + 1:
                return "the days played went from %r to %r" % (working["daysPlayed"], back["daysPlayed"])
            missed = finger.steps(("WorkButton", "WorkGo0", None, "WorkPanelClose", "SaveButton"))
            if missed:
                return "could not touch %s on %s" % (missed, day)
            working = finger.saved(lambda s: s["workInProgress"] and s["actualCash"] > back["actualCash"])
            if not working:
                return "the shift on %s paid nothing" % day
            finger.close_messages()

        missed = finger.steps(("StudyButton", "StudyBuy0", None, "StudyPanelClose", "SaveButton"))
        if missed:
            return "could not touch %s (study, with %r cash)" % (missed, working["actualCash"])
        studied = finger.saved(lambda s: s["studyProgress"][0] == 1)
        if not studied:
            return "the save shows no course after buying one (cash %r)" % working["actualCash"]
        if not studied["actualCash"] < working["actualCash"]:
            return "the course cost nothing: cash %r, then %r" % (working["actualCash"], studied["actualCash"])
        return ""
    finally:
        browser.quit()


# A character made and the game left running for a finger.
CHARACTER_ONLY = """wait 1
click Portrait1
type NickField Thumbs
type CityField Kraków
wait 0.1
click CreateCharacterButton
wait 1
"""


def drag(browser, x, y, dy, steps=8, pause=0.016):
    """A finger down at x, y, moved dy CSS pixels (down the screen) in steps, then lifted."""
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    for i in range(1, steps + 1):
        time.sleep(pause)
        browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y + dy * i / steps}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def presses_by_touch(chromium, base, keep=None):
    """A finger on the shop list: a drag that starts on Open opens nothing and scrolls the list, a drag
    on the buy panel moves no list behind it, and a flick keeps the list moving after the finger lifts.
    What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        browser.phone(844, 390, 3)
        problem = open_phone_page(browser, base + "?script=" + urllib.parse.quote(CHARACTER_ONLY))
        if problem:
            return problem
        if not browser.wait_for("document.getElementById('script-result').textContent", 60):
            return "the character was not made"
        if not finger.close_messages():
            return "the messages after the character panel do not close"
        if not finger.touch("ShopButton"):
            return "the shop cannot be opened"
        time.sleep(1)
        open_box = finger.locate("ShopItem0Open")
        if not open_box:
            return "no Open button in the shop"
        x, y = open_box["x"] + open_box["w"] / 2, open_box["y"] + open_box["h"] / 2
        drag(browser, x, y, -60, steps=20, pause=0.03)  # slow: no flick
        time.sleep(1.5)
        if finger.locate("ShopBuyPanel"):
            return "a drag that started on Open opened the buy panel"
        moved = finger.locate("ShopItem0Open")
        if not moved or not moved["y"] < open_box["y"] - 30:
            return "the drag did not scroll the list: Open went from %r to %r" % (open_box, moved)
        if keep:
            with open(os.path.join(keep, "presses-drag.png"), "wb") as f:
                f.write(browser.screenshot())

        # The buy panel of the first visible row: its middle and its dim layer take drags, not the list.
        row = finger.locate("ShopItem1Open") or moved
        if not finger.touch("ShopItem1Open" if finger.locate("ShopItem1Open") else "ShopItem0Open"):
            return "Open cannot be touched"
        time.sleep(1)
        if not finger.locate("ShopBuyPanel"):
            return "a touch on Open did not open the buy panel"
        before = finger.locate("ShopItem0Open")
        panel = finger.locate("ShopBuyPanel")
        for px, py in ((panel["x"] + panel["w"] * 0.2, panel["y"] + panel["h"] * 0.35), (8, 385)):
            drag(browser, px, py, -120, steps=8)
            time.sleep(1)
        after = finger.locate("ShopItem0Open")
        if before != after:
            return "a drag on the buy panel moved the list behind it: %r, then %r" % (before, after)
        if keep:
            with open(os.path.join(keep, "presses-dialog.png"), "wb") as f:
                f.write(browser.screenshot())
        if not finger.touch("ShopBuyPanelClose"):
            return "the buy panel does not close"
        time.sleep(1)

        # A flick: the list goes on moving after the finger lifts, and comes to rest.
        start = finger.locate("ShopItem0Open")
        drag(browser, x, y + 60, -150, steps=6, pause=0.016)
        lifted = finger.locate("ShopItem0Open")
        time.sleep(0.35)
        later = finger.locate("ShopItem0Open")
        if keep:
            with open(os.path.join(keep, "presses-flick.png"), "wb") as f:
                f.write(browser.screenshot())
        if not (lifted and later and later["y"] < lifted["y"] - 20):
            return "the list stopped when the finger lifted: %r, %r, then %r" % (start, lifted, later)
        return ""
    finally:
        browser.quit()


def two_thumbs(browser, box, taps, watch=None):
    """Two thumbs tapping the middle of a page box by turns, each going down before the other lifts, 20
    taps a second; watch() is asked after every pair and stops the taps when it says something. The
    taps made, and what watch said (or '')."""
    x, y = box["x"] + box["w"] / 2, box["y"] + box["h"] / 2
    left, right = {"x": x - box["w"] / 6, "y": y, "id": 1}, {"x": x + box["w"] / 6, "y": y, "id": 2}
    made = 0
    while made < taps:
        started = time.time()
        for kind, points in (("touchStart", [left]), ("touchStart", [left, right]), ("touchEnd", [right]),
                             ("touchEnd", [])):
            browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        made += 2
        said = watch() if watch else ""
        if said:
            return made, said
        time.sleep(max(0.0, 0.1 - (time.time() - started)))
    return made, ""


def thumbs_while_a_decision_falls_due(chromium, base, keep=None):
    """A new player taps the phone with two thumbs, 20 taps a second, and the first decision falls due on
    the way (at 100 attention, which the taps earn): it waits until the taps stop, every tap counts, and
    thumbs that go on tapping where its answer appears answer nothing. In English and in Polish, in two
    browsers at once. What went wrong, or ''."""
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        problems = pool.map(lambda language: thumbs_in(language, chromium, base, keep), ("en", "pl"))
        return "; ".join(p for p in problems if p)


def thumbs_in(language, chromium, base, keep):
    """The two thumbs' check in one language; what went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        browser.phone(844, 390, 3, fingers=2)
        script = CHARACTER_ONLY + ("" if language == "en" else
                                   "click SettingsButton\nclick LanguagePolish\nkey esc\nwait 1\n")
        problem = open_phone_page(browser, base + "?script=" + urllib.parse.quote(script))
        if problem:
            return "%s: %s" % (language, problem)
        if not browser.wait_for("document.getElementById('script-result').textContent", 60):
            return "%s: the character was not made" % language
        if not finger.close_messages():
            return "%s: the messages after the character panel do not close" % language
        phone = finger.locate("ClickObject")
        if not phone:
            return "%s: no phone to tap" % language
        taps = 160
        made, opened = two_thumbs(browser, phone, taps, lambda: "opened" if finger.locate("DecisionPanel") else "")
        if opened:
            return "%s: the decision opened under the thumbs after %d taps" % (language, made)
        if not browser.wait_for("!!AS.locate('DecisionPanel')", 15):
            return "%s: no decision came up after %d taps" % (language, taps)
        answer = finger.locate("DecisionNo")
        if not answer or answer["on"]:
            return "%s: the decision's No took presses the moment it opened: %r" % (language, answer)
        two_thumbs(browser, answer, 40)
        still = finger.locate("DecisionPanel")
        if keep:
            with open(os.path.join(keep, "thumbs-decision-%s.png" % language), "wb") as f:
                f.write(browser.screenshot())
        if not still:
            return "%s: thumbs tapping where the decision opened answered it" % language
        if finger.steps(("DecisionNo", None, "SaveButton")):
            return "%s: the decision could not be answered after the taps" % language
        saved = finger.saved(lambda s: s["actualDecision"] == 1)
        if not saved or saved["actualClicks"] != taps:
            return "%s: %d taps counted %r clicks" % (language, taps, saved and saved["actualClicks"])
        return ""
    finally:
        browser.quit()


def late_save(chromium, base):
    """On a reload the browser may finish the old page's last save after the new page has read the
    storage. Here another document of the site writes a newer save right after the game page started,
    before the player acted: the page must start again from it, so that its next save (a touch of the
    save button) carries the newer game and does not put the older one back. What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        older = run_script(browser, base, FIRST_VISIT)
        if not older or older.get("status") != "ok":
            return "the first visit's script failed: %r" % (older,)
        # Any page of the site reads its storage: wait there for the first visit's save.
        browser.open(base + "no-such-page")
        first = finger.saved(lambda s: s.get("characterNick") == "webtester")
        if not first:
            return "the first visit left no save"
        key = browser.evaluate(SAVE_KEY)
        newer = dict(first, characterNick="latewriter", actualClicks=first["actualClicks"] + 1000,
                     lastTime=first["lastTime"] - 30)
        problem = open_phone_page(browser, base)
        if problem:
            return problem
        browser.evaluate("(() => { const frame = document.createElement('iframe'); document.body.appendChild(frame);"
                         " frame.contentWindow.localStorage.setItem(%s, %s); })()"
                         % (json.dumps(key), json.dumps(json.dumps(newer))))
        if not browser.wait_for("document.body.dataset.restarts === '1'", 30):
            return "the page did not start again from the save another page wrote after it had read the storage"
        if not finger.close_messages(("IdleGainCollect",) + MESSAGES):
            return "the panels after the restart do not close"
        if not finger.touch("SaveButton"):
            return "the save button cannot be touched"
        saved = finger.saved(lambda s: s["lastTime"] > newer["lastTime"])
        if not saved:
            return "touching the save button wrote no save"
        if saved["characterNick"] != "latewriter" or saved["actualClicks"] < newer["actualClicks"]:
            return "the page saved the older game over the newer one: %s with %d clicks" % (
                saved["characterNick"], saved["actualClicks"])
        return ""
    finally:
        browser.quit()


def damaged_save(chromium, base):
    """A damaged save in the browser's storage is kept aside under another name and the game goes on
    from a backup (or afresh) and says so, as on the desktop (the reader's errors are exceptions: this also shows that
    they are caught in the browser's build). What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        first = run_script(browser, base, FIRST_VISIT)
        if not first or first.get("status") != "ok":
            return "the first visit's script failed: %r" % (first,)
        browser.open(base + "no-such-page")
        if not finger.saved(lambda s: s.get("characterNick") == "webtester"):
            return "the first visit left no save"
        key = browser.evaluate(SAVE_KEY)
        browser.evaluate("localStorage.setItem(%s, '{\"actualAttention\": 12, oops')" % json.dumps(key))
        problem = open_phone_page(browser, base)
        if problem:
            return problem
        kept = browser.wait_for("Object.keys(localStorage).filter((k) => k.startsWith(%s + '.unreadable-'))"
                                ".map((k) => localStorage.getItem(k))" % json.dumps(key), 20)
        if not kept or "oops" not in kept[0]:
            return "the damaged save was not kept aside: %r" % (kept,)
        # The game goes on from the newest readable backup (or afresh) and tells the player.
        if not browser.wait_for("['InformationPanelClose', 'GainInformationPanelClose'].some((n) => AS.locate(n))", 20):
            return "no message says what became of the damaged save"
        return ""
    finally:
        browser.quit()


# The canvas's pixels kept aside, and how many of them differ from those it shows now.
KEEP_PIXELS = ("(() => { const c = document.getElementById('game');"
               " window.keptPixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; return true; })()")
CHANGED_PIXELS = ("(() => { const c = document.getElementById('game');"
                  " const now = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, was = window.keptPixels;"
                  " if (!was || was.length !== now.length) return -1; let n = 0;"
                  " for (let i = 0; i < now.length; i += 4) if (now[i] !== was[i] || now[i + 1] !== was[i + 1]"
                  " || now[i + 2] !== was[i + 2]) ++n; return n; })()")


def still_canvas(browser, timeout=20):
    """Waits until the canvas shows the same pixels for a second; False if it never did."""
    deadline = time.time() + timeout
    browser.evaluate(KEEP_PIXELS)
    while time.time() < deadline:
        time.sleep(1)
        if browser.evaluate(CHANGED_PIXELS) == 0:
            return True
        browser.evaluate(KEEP_PIXELS)
    return False


def partial_frames(chromium, base):
    """The page paints only the places that changed: after a burst of taps on the phone (the phone
    bouncing, the numbers rising, the counters changing) and a panel opening and closing, what the canvas
    shows is pixel for pixel what a whole frame paints. What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        problem = new_player_on_phone(browser, finger, base, "Damage", "Gdynia")
        if problem:
            return problem
        phone = finger.locate("ClickObject")
        if not phone:
            return "no phone to tap"
        for _ in range(15):
            browser.tap(phone["x"] + phone["w"] / 2, phone["y"] + phone["h"] / 2)
            time.sleep(0.07)
        if not finger.touch("ShopButton") or not finger.touch("ShopPanelClose"):
            return "the shop did not open and close"
        finger.close_messages()
        if not still_canvas(browser):
            return "the picture never stood still"
        browser.evaluate(KEEP_PIXELS)
        browser.evaluate("Module._web_redraw()")
        time.sleep(1)
        changed = browser.evaluate(CHANGED_PIXELS)
        return "" if changed == 0 else "%s pixels differ from a whole frame" % changed
    finally:
        browser.quit()


def sound_sleeps_between_clips(chromium, base):
    """The clips' audio context sleeps a moment after the last clip (a still game costs little more than
    its music, which plays on in its own context of large blocks) and wakes with the next tap's clip.
    What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        browser.call("WebAudio.enable")
        problem = new_player_on_phone(browser, finger, base, "Quiet", "Sopot")
        if problem:
            return problem

        def contexts():
            """Each audio context's state and block size, as Chromium last told them."""
            browser.evaluate("0")  # takes in the events sent meanwhile
            found = {}
            for e in browser.events:
                if e.get("method") in ("WebAudio.contextCreated", "WebAudio.contextChanged"):
                    c = e["params"]["context"]
                    found[c["contextId"]] = (c["contextState"], c.get("callbackBufferSize", 0))
            return sorted(found.values(), key=lambda state: state[1])

        def wait_for(clips, music, timeout=10):
            deadline = time.time() + timeout
            while time.time() < deadline:
                found = contexts()
                if len(found) == 2 and found[0][0] == clips and found[1][0] == music:
                    return ""
                time.sleep(0.2)
            return "the clips' and the music's contexts are %s, not %s and %s" % (contexts(), clips, music)

        phone = finger.locate("ClickObject")
        if not phone:
            return "no phone to tap"
        problem = wait_for("suspended", "running")
        if problem:
            return "after a silence: " + problem
        found = contexts()
        if found[1][1] < 4 * found[0][1]:
            return "the music takes blocks of %d samples, the clips %d" % (found[1][1], found[0][1])
        browser.tap(phone["x"] + phone["w"] / 2, phone["y"] + phone["h"] / 2)
        problem = wait_for("running", "running", 2)
        return "after a tap: " + problem if problem else ""
    finally:
        browser.quit()


def installable_and_offline(chromium, base):
    """The page is an app a phone can install (a manifest with its icons, a service worker, nothing
    Chromium holds against it), and once visited it plays again with the network gone. What went
    wrong, or ''."""
    browser = Chromium(chromium)
    try:
        problem = open_phone_page(browser, base)
        if problem:
            return problem
        if not browser.evaluate_async("navigator.serviceWorker.ready.then(() => true)"):
            return "no service worker became ready"
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        if errors:
            return "Chromium says the page cannot be installed: %s" % ", ".join(e.get("errorId", "?") for e in errors)
        manifest = browser.evaluate_async("fetch('manifest.webmanifest').then((r) => r.json())") or {}
        sizes = {(i.get("sizes"), i.get("purpose", "any")) for i in manifest.get("icons", [])}
        for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            if wanted not in sizes:
                return "the manifest has no %s %s icon" % wanted
        if manifest.get("orientation") != "landscape" or manifest.get("display") not in ("fullscreen", "standalone"):
            return "the manifest does not ask for a landscape app of its own: %r" % manifest
        # Opened again, the page is the service worker's; then with no network at all.
        problem = open_phone_page(browser, base)
        if problem:
            return "opened again: " + problem
        if not browser.wait_for("!!navigator.serviceWorker.controller", 10):
            return "the service worker does not serve the page opened again"
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        problem = open_phone_page(browser, base)
        if problem:
            return "offline: " + problem
        if not browser.wait_for("!!AS.locate('Portrait1')", 10):
            return "offline, the page drew something other than the game"
        return ""
    finally:
        browser.quit()


def returning_player(browser, base):
    """A first visit's scripted session, then the page opened again on a phone; a problem or ''."""
    first = run_script(browser, base, FIRST_VISIT)
    if not first or first.get("status") != "ok":
        return "the first visit's script failed: %r" % (first,)
    return open_phone_page(browser, base)


def two_tabs(chromium, base):
    """A second tab of the game says the game is open elsewhere and offers to play there; taking it
    makes the first tab save and stop, and the second plays from that save. What went wrong, or ''."""
    browser = Chromium(chromium)
    second = None
    try:
        problem = returning_player(browser, base)
        if problem:
            return problem
        second = browser.new_tab(base)
        if not second.wait_for("document.body.dataset.state === 'elsewhere' && !!document.querySelector('.play-here')", 30):
            return "the second tab does not say the game is open in another tab"
        if second.evaluate("!!document.body.dataset.firstFrameMs"):
            return "the second tab started a game of its own beside the first"
        second.evaluate("document.querySelector('.play-here').click()")
        if not browser.wait_for("document.body.dataset.state === 'elsewhere'", 20):
            return "the first tab did not stop when the second took over"
        if not second.wait_for("document.body.dataset.firstFrameMs && !!AS.locate('ClickObject')", 30):
            return "the second tab did not start the game from the save after taking over"
        return ""
    finally:
        if second:
            second.close()
        browser.quit()


# The keys the keyboard check presses: DOM key -> (code, Windows key code).
KEYS = {"Tab": ("Tab", 9), "Enter": ("Enter", 13), " ": ("Space", 32), "Escape": ("Escape", 27),
        "s": ("KeyS", 83)}


def press_key(browser, key, shift=False):
    """A key pressed and let go on the page, as a keyboard sends it."""
    code, vk = KEYS[key]
    common = dict(key=key, code=code, windowsVirtualKeyCode=vk, modifiers=8 if shift else 0)
    browser.call("Input.dispatchKeyEvent", type="keyDown", text=key if len(key) == 1 else "", **common)
    browser.call("Input.dispatchKeyEvent", type="keyUp", **common)


def tab_to(browser, name, presses=60):
    """Tabs until the ring is on NAME; the names it went over when it never got there, else ''."""
    seen = []
    for _ in range(presses):
        press_key(browser, "Tab")
        focused = browser.evaluate("AS.focused()")
        if focused == name:
            return ""
        if focused not in seen:
            seen.append(focused)
    return ", ".join(seen) or "nothing"


def keys_play(chromium, base):
    """A player on the keyboard, as on the desktop: Space with nothing in the ring taps the phone, a letter
    opens its feature, Tab moves the ring over the controls of the panel on top and Enter presses the one
    it is on, Esc goes back. What went wrong, or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)
    try:
        problem = new_player_on_phone(browser, finger, base, "Keys", "Toruń")
        if problem:
            return problem
        for _ in range(5):
            press_key(browser, " ")
        press_key(browser, "s")
        if not browser.wait_for("!!AS.locate('ShopItem0Open')", 10):
            return "the letter s did not open the shop"
        missed = tab_to(browser, "ShopItem0Open")
        if missed:
            return "Tab never reached the first row's Open in the shop (it went over %s)" % missed
        press_key(browser, "Enter")
        if not browser.wait_for("!!AS.locate('ShopBuyPanel')", 10):
            return "Enter on the first row's Open did not open the buy panel"
        for panel in ("ShopBuyPanel", "ShopItem0Open"):
            press_key(browser, "Escape")
            if not browser.wait_for("!AS.locate(%s)" % json.dumps(panel), 10):
                return "Esc did not close %s" % panel
        missed = tab_to(browser, "SaveButton")
        if missed:
            return "Tab never reached the save button on the main screen (it went over %s)" % missed
        press_key(browser, "Enter")
        if not finger.saved(lambda s: s.get("actualClicks", 0) >= 5, 20):
            return "no save with the five taps of Space after Enter on the save button"
        return ""
    finally:
        browser.quit()


def back_forward(chromium, base):
    """Leaving the game for another page and coming back with the browser's Back finds a game that
    plays (restored from the back-forward cache or loaded again), not a frozen picture. What went
    wrong, or ''."""
    browser = Chromium(chromium)
    try:
        problem = returning_player(browser, base)
        if problem:
            return problem
        browser.evaluate("document.body.dataset.marker = 'before'")
        browser.open(base + "manifest.webmanifest")
        time.sleep(1)
        history = browser.call("Page.getNavigationHistory")
        back = history["entries"][history["currentIndex"] - 1]
        browser.call("Page.navigateToHistoryEntry", entryId=back["id"])
        restored = browser.wait_for("document.body && document.body.dataset.marker === 'before' ? 'cache'"
                                    " : (document.body && document.body.dataset.firstFrameMs ? 'loaded' : '')", 30)
        if not restored:
            return "nothing came back after Back"
        if restored == "cache" and not browser.wait_for("document.body.dataset.resumes === '1'", 10):
            return "the page came back from the back-forward cache but its game did not start again"
        if not browser.wait_for("!!AS.locate('ClickObject') && Module._web_tick() >= 0", 20):
            return "after Back the game does not run (%s)" % restored
        return ""
    finally:
        browser.quit()


def storage_full(chromium, base):
    """A first visit to a browser whose storage refuses every write: the game plays on, and what it
    says of the failed save never claims that an earlier save is kept. What went wrong, or ''."""
    browser = Chromium(chromium)
    try:
        browser.call("Page.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "Storage.prototype.setItem = function () {"
            " throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };"
            "window.__warnings = []; const warn = console.warn;"
            "console.warn = (...a) => { window.__warnings.push(a.join(' ')); warn(...a); };"))
        script = FIRST_VISIT.replace("screenshot after-clicks\n", "click SaveButton\nwait 1\n")
        result = run_script(browser, base, script)
        if not result or result.get("status") != "ok":
            return "the first visit did not play on with a full storage: %r" % (result,)
        warnings = browser.evaluate("window.__warnings.join('\\n')") or ""
        if "there is no earlier save" not in warnings:
            return "the failed first save was not reported as one with nothing kept: %r" % warnings[-300:]
        if "previous save is kept" in warnings:
            return "a failed first save claims the previous save is kept"
        return ""
    finally:
        browser.quit()


# The canvas's fillText, hooked before the page's own script runs: the CSS pixel size of every piece of
# text drawn (the font's size through the canvas's scale and the page's pixel ratio).
TEXT_SIZES_HOOK = r"""
window.__textSizes = [];
(() => {
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, x, y, max) {
    const game = document.getElementById('game'), size = /([\d.]+)px/.exec(this.font);
    if (size && game && game.height) {
      const css = parseFloat(size[1]) * Math.abs(this.getTransform().d) * game.clientHeight / game.height;
      window.__textSizes.push([Math.round(css * 10) / 10, String(text)]);
    }
    return fill.call(this, text, x, y, max);
  };
})();
"""
# The screens a phone player reaches from the main screen: what is touched to open each one from the
# main screen, and what closes it again (a panel opened from another closes both). The quiz asks in
# Polish only.
PANEL_ROUTES = (
    ("shop", ("ShopButton",), ("ShopPanelClose",)),
    ("buy panel", ("ShopButton", "ShopItem0Open"), ("ShopBuyPanelClose", "ShopPanelClose")),
    ("study", ("StudyButton",), ("StudyPanelClose",)),
    ("work", ("WorkButton",), ("WorkPanelClose",)),
    ("statistics", ("StatisticsButton",), ("StatisticsPanelClose",)),
    ("faces", ("StatisticsButton", "StatisticsShowFaces"), ("FacesPanelClose", "StatisticsPanelClose")),
    ("achievements", ("AchievementsMainButton",), ("AchievementsPanelClose",)),
    ("prestige", ("PrestigeButton",), ("PrestigePanelClose",)),
    ("quests", ("QuestButton",), ("QuestPanelClose",)),
    ("daily prize", ("DailyRewardButton",), ("PrizePanelClose",)),
    ("risky actions", ("RisikActionsButton",), ("RisikActionsPanelClose",)),
    ("quiz", ("QuestionButton",), ("QuizPanelClose",)),
    ("rank", ("RankBadge",), ("InformationPanelClose",)),
    ("settings", ("SettingsButton",), ("SettingsPanelClose",)),
)
# What a far-progressed player has: every control of the main screen shown (the quiz in Polish).
FAR_PROGRESS = {"actualRank": 4, "actualAttention": 1.234e33, "actualAttenionIdleGain": 5.67e31,
                "actualAttentionClickGain": 8.9e30, "actualCash": 9.87e20, "actualCashIdleGain": 3.21e18,
                "deletedAccounts": 4, "totalWorkProgress": 900, "actualQuest": 5, "dailyRewardDay": 0,
                "questionAnswerDay": 0, "lastRisikActionDay": 0, "daysPlayed": 60}
FINGERTIP = 44
# Screens of phones held sideways (CSS pixels, pixel ratio), and a 21:9 and a 4:3 screen.
PHONE_SCREENS = ((844, 390, 3), (667, 375, 2))
OTHER_SHAPES = ((1260, 540, 2), (1024, 768, 2))


def texts_drawn(browser):
    """(CSS size, text) of every piece of text the page paints in a whole frame, smallest first."""
    browser.evaluate("window.__textSizes = []; window.dispatchEvent(new Event('resize'))")
    time.sleep(0.8)
    return sorted(browser.evaluate("window.__textSizes") or [])


def text_figures(sizes):
    """The smallest drawn text and the shares under 12 and 14 CSS pixels, as a line for the log."""
    if not sizes:
        return "no text drawn"
    under = lambda px: 100.0 * sum(1 for size, _ in sizes if size < px - 0.05) / len(sizes)
    return "smallest %.1f px (%r), %.0f%% under 12, %.0f%% under 14" % (sizes[0][0], sizes[0][1][:20], under(12),
                                                                     under(14))


def grown_texts(normal, large):
    """How the texts drawn in both lists changed size (each text paired with itself, smallest with
    smallest): the figures as a line for the log, and a problem or ''."""
    before, after = {}, {}
    for sizes, into in ((normal, before), (large, after)):
        for size, text in sizes:
            into.setdefault(text, []).append(size)
    ratios, shrunk = [], []
    for text, was in before.items():
        now = after.get(text)
        if not now or len(now) != len(was):
            continue
        for a, b in zip(sorted(was), sorted(now)):
            ratios.append(b / a)
            if b < a - 0.05:
                shrunk.append("%r %.1f px (%.1f before)" % (text[:20], b, a))
    if not ratios:
        return "no text drawn in both", "no text was drawn both times"
    ratios.sort()
    median = ratios[len(ratios) // 2]
    grown = sum(1 for r in ratios if r > 1.05)
    figures = "median text %.2fx, %d of %d texts 5%% larger or more, smallest %.1f px -> %.1f px" % (
        median, grown, len(ratios), min(s for s, _ in normal), min(s for s, _ in large))
    if shrunk:
        return figures, "texts drawn smaller: " + ", ".join(shrunk[:5])
    if median < 1.1:
        return figures, "the median text grew only %.2fx" % median
    return figures, ""


def large_text(chromium, base):
    """On a phone, choosing Large in the settings draws the texts larger at once (the settings' and the
    main screen's), none smaller, and the choice holds the next day after a reload. Prints the figures;
    a problem or ''."""
    browser = Chromium(chromium)
    finger = Finger(browser)

    def grown(where, before):
        figures, problem = grown_texts(before, texts_drawn(browser))
        print("       large text, %s: %s" % (where, figures), flush=True)
        return "%s: %s" % (where, problem) if problem else ""

    try:
        browser.call("Page.enable")
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=TEXT_SIZES_HOOK)
        problem = new_player_on_phone(browser, finger, base, "Reader", "Toruń")
        if problem:
            return problem
        main = texts_drawn(browser)
        if not finger.touch("SettingsButton"):
            return "the settings do not open"
        time.sleep(1.2)  # the panel has grown to its size
        settings = texts_drawn(browser)
        if not finger.touch("TextSizeLarge"):
            return "Large cannot be chosen"
        time.sleep(0.3)
        problem = grown("the settings", settings)
        if problem or not finger.touch("SettingsPanelClose"):
            return problem or "the settings do not close"
        time.sleep(0.8)
        problem = grown("the main screen", main)
        if problem:
            return problem
        problem = open_phone_page(browser, base + "?clock=" + urllib.parse.quote(NEXT_DAYS[0]))
        if problem or not finger.close_messages(("IdleGainCollect",) + MESSAGES):
            return "the next day: " + (problem or "the panels do not close")
        return grown("the main screen the next day", main)
    finally:
        browser.quit()


def small_targets(browser, finger):
    """The controls a player could press now that a fingertip cannot reach over 44x44 CSS pixels, with
    their sizes."""
    small = []
    for name in browser.evaluate("AS.controls()") or []:
        box = finger.locate(name)
        if not box:
            continue
        press = box.get("press", box)
        if press["w"] < FINGERTIP - 0.5 or press["h"] < FINGERTIP - 0.5:
            small.append("%s %.0fx%.0f" % (name, press["w"], press["h"]))
    return small


def edges_show_the_game(browser, width, height):
    """What shows bars at the page's edges instead of the game: a strip along each edge is painted by
    the game (light sky, grass or the HUD), not the page's dark ground; '' when all four are."""
    problems = []
    strips = {"left": (0, height / 4, 3, height / 2), "right": (width - 3, height / 4, 3, height / 2),
              "top": (width / 4, 0, width / 2, 3), "bottom": (width / 4, height - 3, width / 2, 3)}
    for side, (x, y, w, h) in strips.items():
        shot = browser.call("Page.captureScreenshot", format="png",
                            clip={"x": x, "y": y, "width": w, "height": h, "scale": 1})
        _, _, rows = read_png(base64.b64decode(shot["data"]))
        pixels = [p for row in rows for p in row]
        dark = sum(1 for r, g, b in pixels if r + g + b < 150)
        if dark > len(pixels) / 2:
            problems.append("the %s edge is dark (%d of %d pixels)" % (side, dark, len(pixels)))
    box = browser.evaluate("(() => { const r = document.getElementById('game').getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height]; })()")
    if box != [0, 0, width, height]:
        problems.append("the canvas covers %s of a %dx%d page" % (box, width, height))
    return "; ".join(problems)


class PhoneScreens:
    """Measures each screen a phone player meets: prints its drawn text sizes and its small targets,
    keeps a screenshot, and counts a screen that misses a goal (a text under 12 CSS pixels, a target
    under 44) as a problem."""

    def __init__(self, browser, finger, keep, problems):
        self.browser, self.finger, self.keep, self.problems = browser, finger, keep, problems

    def measure(self, where, screen):
        sizes = texts_drawn(self.browser)
        small = small_targets(self.browser, self.finger)
        line = text_figures(sizes) + ("; targets under %d px: %s" % (FINGERTIP, ", ".join(small)) if small else "")
        print("       %s %s: %s" % (where, screen, line), flush=True)
        if self.keep:
            with open(os.path.join(self.keep, "phone-%s-%s.png" % (where.replace(" ", "-"), screen.replace(" ", "-"))),
                      "wb") as f:
                f.write(self.browser.screenshot())
        if (sizes and sizes[0][0] < 12 - 0.05) or small:
            self.problems.append("%s %s: %s" % (where, screen, line))

    def reach(self, names):
        """Touches each of names in turn; a message or a decision that opened by itself in the way is
        closed first. False when one could not be touched."""
        for name in names:
            if not self.finger.touch(name, timeout=5):
                self.finger.close_messages()
                if not self.finger.touch(name, timeout=5):
                    return False
        return True

    def panels(self, where, language):
        """Opens each panel of PANEL_ROUTES from the main screen, measures it and closes it."""
        for screen, opens, closes in PANEL_ROUTES:
            if screen == "quiz" and language != "pl":
                continue
            if not self.reach(opens):
                self.problems.append("%s: the %s cannot be opened" % (where, screen))
                self.finger.close_messages(closes + MESSAGES)
                continue
            time.sleep(1.2)  # the panel has grown to its size
            self.measure(where, screen)
            if not self.reach(closes):
                self.problems.append("%s: the %s does not close" % (where, screen))
            time.sleep(0.6)


def far_progressed_player(browser, finger, base):
    """The page opened again on the save of the player just made, changed to FAR_PROGRESS, past the
    panels that open by themselves; a problem or ''."""
    browser.open(base + "no-such-page")  # the game saves as its page goes
    save = finger.saved(lambda s: s.get("characterNick") == "thumbs")
    if not save:
        return "the new player's game was not saved"
    save.update(FAR_PROGRESS)
    browser.evaluate("localStorage.setItem(%s, %s)" % (json.dumps(browser.evaluate(SAVE_KEY)),
                                                        json.dumps(json.dumps(save))))
    return open_phone_page(browser, base + "?clock=" + urllib.parse.quote(FIRST_DAY))


def phone_screens(chromium, base, keep):
    """On a phone held sideways, touch only, in both languages: the game fills the screen with its HUD
    and side columns at the edges; the character creation, the main screen of a far-progressed player
    and every panel reached from it are measured (drawn text sizes, the controls' reach) and kept as
    screenshots; each must meet the goals. The 21:9 and 4:3 screens show no bars either. Prints the
    figures."""
    problems = []
    if keep:
        os.makedirs(keep, exist_ok=True)
    for width, height, ratio in PHONE_SCREENS + OTHER_SHAPES:
        browser = Chromium(chromium)
        try:
            browser.call("Page.enable")
            browser.call("Page.addScriptToEvaluateOnNewDocument", source=TEXT_SIZES_HOOK)
            finger = Finger(browser)
            screens = PhoneScreens(browser, finger, keep, problems)
            browser.phone(width, height, ratio)
            browser.call("Emulation.setTimezoneOverride", timezoneId="UTC")
            where = "%dx%d" % (width, height)
            problem = open_phone_page(browser, base + "?clock=" + urllib.parse.quote(FIRST_DAY))
            if not problem and (width, height, ratio) in PHONE_SCREENS:
                screens.measure(where + " en", "character creation")
            problem = problem or finger.create_character("Thumbs", "Gdańsk")
            if problem:
                problems.append("%s: %s" % (where, problem))
                continue
            edges = edges_show_the_game(browser, width, height)
            if edges:
                problems.append("%s: %s" % (where, edges))
            save, portrait = finger.locate("SaveButton"), finger.locate("RankBadge")
            if save and save["x"] + save["w"] < width * 0.95:
                problems.append("%s: the save button stops %.0f px short of the right edge" %
                                (where, width - save["x"] - save["w"]))
            if portrait and portrait["x"] > width * 0.05:
                problems.append("%s: the rank stands %.0f px from the left edge" % (where, portrait["x"]))
            if (width, height, ratio) in OTHER_SHAPES:
                if keep:
                    with open(os.path.join(keep, "shape-%s.png" % where), "wb") as f:
                        f.write(browser.screenshot())
                continue
            problem = far_progressed_player(browser, finger, base)
            if problem:
                problems.append("%s: %s" % (where, problem))
                continue
            # A player of many days is asked for a rating as the game opens.
            if browser.wait_for("!!AS.locate('RatingLater')", 10):
                time.sleep(1.2)
                screens.measure(where + " en", "rating")
            for language in ("en", "pl"):
                shown = "%s %s" % (where, language)
                finger.close_messages(("IdleGainCollect", "RatingLater") + MESSAGES)
                screens.measure(shown, "main screen")
                screens.panels(shown, language)
                if language == "en":
                    if not (finger.touch("SettingsButton") and finger.touch("LanguagePolish")):
                        problems.append("%s: Polski cannot be chosen" % shown)
                        break
                    time.sleep(0.3)
                    finger.touch("SettingsPanelClose")
                    time.sleep(0.8)
        finally:
            browser.quit()
    return "; ".join(problems)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--keep", help="a folder to keep the screenshots in")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("browser_test: no site in %s" % args.site)

    work = tempfile.mkdtemp(prefix="as-browser-")
    port = free_port()
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), "--site", args.site,
                               "--port", str(port), "--quiet"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    base = "http://127.0.0.1:%d/" % port
    results = []

    def check(name, problem):
        results.append(not problem)
        print(("ok     %s" % name) if not problem else ("FAILED %s: %s" % (name, problem)), flush=True)

    try:
        for _ in range(100):
            try:
                urllib.request.urlopen(base, timeout=1).read()
                break
            except OSError:
                time.sleep(0.1)

        # 1. The page draws the game.
        browser = Chromium(args.chromium)
        try:
            error = browser.open(base)
            state = wait_until_drawn(browser) if not error else None
            if error:
                check("the page draws the game's first screen", "the page did not load: " + error)
            elif state == "failed":
                check("the page draws the game's first screen", "the page says the game could not start")
            elif not state:
                check("the page draws the game's first screen", "nothing was drawn within a minute")
            else:
                time.sleep(0.3)
                png = browser.screenshot()
                with open(os.path.join(work, "first.png"), "wb") as f:
                    f.write(png)
                check("the page draws the game's first screen", looks_like_the_game(png))
            # Leaving a page quits its game, which saves; the browser may finish that write after the
            # next page has started, so the next visit waits for it.
            browser.open("about:blank")
            time.sleep(1)

            # 2. A scripted run from the page's address, its results written to the page.
            first = run_script(browser, base, FIRST_VISIT)
            if first is None:
                check("a scripted run works in the browser", "no results on the page")
            else:
                problem = "" if first.get("status") == "ok" else "status %s: %s" % (first.get("status"),
                                                                                    first.get("error"))
                if not problem and "after-clicks" not in first.get("shots", []):
                    problem = "the script's screenshot was not taken"
                check("a scripted run works in the browser", problem)

            # 3. The save survives a reload: the page opened again starts from it.
            second = run_script(browser, base, "wait 0.5\n")
            save = (second or {}).get("save") or ""
            try:
                stats = json.loads(save) if save else {}
            except ValueError:
                stats = {}
            problem = ""
            if not save:
                problem = "the page opened again found no save"
            elif str(stats.get("characterNick", "")).lower() != "webtester":
                problem = "the save does not hold the character: %s" % save[:200]
            check("a save survives a reload", problem)

            bad = run_script(browser, base, "click NoSuchButton\n")
            check("a failing script step is reported on the page",
                  "" if bad and bad.get("status") == "error" and "NoSuchButton" in (bad.get("error") or "")
                  else "reported %r" % (bad,))
        finally:
            browser.quit()

        check("a whole session on a phone by touch", touch_session(args.chromium, base))
        check("frames painted in places look as whole ones", partial_frames(args.chromium, base))
        check("the clips' sound sleeps between clips and wakes with a tap",
              sound_sleeps_between_clips(args.chromium, base))
        check("a drag or a flick on a list presses nothing and keeps the list moving",
              presses_by_touch(args.chromium, base, args.keep))
        check("a decision that falls due under two tapping thumbs takes none of the taps",
              thumbs_while_a_decision_falls_due(args.chromium, base, args.keep))
        check("a save another page finishes late is not lost", late_save(args.chromium, base))
        check("a damaged save is kept aside", damaged_save(args.chromium, base))
        check("the page installs as an app and plays offline", installable_and_offline(args.chromium, base))
        check("a second tab offers to play there and takes the game over", two_tabs(args.chromium, base))
        check("Back to the game finds it playing", back_forward(args.chromium, base))
        check("the keys play as on the desktop: Tab, Enter, Space, letters, Esc", keys_play(args.chromium, base))
        check("a full storage on a first visit is told as such", storage_full(args.chromium, base))
        check("a phone's screen is filled, its targets are fingertip-sized",
              phone_screens(args.chromium, base, args.keep))
        check("Large text in the settings draws the texts larger at once and the next day",
              large_text(args.chromium, base))

        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            shutil.copy(os.path.join(work, "first.png"), os.path.join(args.keep, "first.png"))
    finally:
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)

    passed = sum(results)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
