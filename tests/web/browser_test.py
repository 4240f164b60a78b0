#!/usr/bin/env python3
"""The browser build in a real browser: serves the site (scripts/serve-web) on 127.0.0.1, opens it in
headless Chromium (driven through its DevTools protocol) and checks that the page draws the game, that
a scripted run given in the page's address works, and that a save survives opening the page again.

    browser_test.py SITE_FOLDER [--chromium PATH] [--keep DIR]

Prints one line per check and a closing 'N passed, N failed'; exits non-zero when a check failed.
"""
import argparse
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
    if cream < len(sample) * 0.25:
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
