# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven through its DevTools protocol, with nothing but Python's standard library: a
small WebSocket client and the few protocol calls the browser test and the web benchmarks use."""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse
import urllib.request


class WebSocket:
    """A client WebSocket for text messages (the protocol's JSON)."""

    def __init__(self, url, timeout=60):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = ("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                   % (parts.path, parts.hostname, parts.port, key))
        self.sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            answer += chunk
        head, self.pending = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("the browser refused the connection: %r" % head[:100])

    def _read(self, n):
        while len(self.pending) < n:
            chunk = self.sock.recv(max(65536, n - len(self.pending)))
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.pending += chunk
        data, self.pending = self.pending[:n], self.pending[n:]
        return data

    def send(self, text, opcode=0x1):
        data = text.encode() if isinstance(text, str) else text
        n = len(data)
        if n < 126:
            header = struct.pack(">BB", 0x80 | opcode, 0x80 | n)
        elif n < 65536:
            header = struct.pack(">BBH", 0x80 | opcode, 0x80 | 126, n)
        else:
            header = struct.pack(">BBQ", 0x80 | opcode, 0x80 | 127, n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            fin, opcode, n = first & 0x80, first & 0x0F, second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(n)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            if opcode == 0x8:
                raise ConnectionError("the browser closed the connection")
            if opcode == 0x9:
                self.send(payload, 0xA)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if fin:
                    return message.decode("utf-8", "replace")

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Tab:
    """A page of the browser, driven through its own connection (see Chromium)."""

    def __init__(self):
        self.ws = None
        self.next_id = 0
        self.events = []

    def close(self):
        if self.ws:
            self.ws.close()
            self.ws = None

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def evaluate_async(self, expression):
        """The value of an expression that gives a promise, once it has settled."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=60):
        """Polls a JavaScript expression until it is truthy; its value, or None at the timeout."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        return None

    def open(self, url):
        """Starts loading a page; the browser's error text when it could not."""
        self.call("Page.enable")
        return self.call("Page.navigate", url=url).get("errorText", "")

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def phone(self, width, height, scale, fingers=1):
        """A phone-sized touch screen from now on, that feels that many fingers at once."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=fingers)

    def tap(self, x, y):
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


class Chromium(Tab):
    """One headless browser with a page of its own; `call` sends a protocol command and waits for its
    answer, keeping the events that arrive meanwhile in `events`."""

    def __init__(self, executable=None, profile=None, args=(), size=(1280, 720)):
        self.profile = profile or tempfile.mkdtemp(prefix="as-chromium-")
        self.own_profile = profile is None
        command = [executable or shutil.which("chromium") or "chromium", "--headless=new", "--no-sandbox",
                   "--disable-gpu", "--no-first-run", "--no-default-browser-check", "--mute-audio",
                   "--hide-scrollbars", "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
                   "--user-data-dir=" + self.profile, "--window-size=%d,%d" % size, *args, "about:blank"]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.time() + 60
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            if "DevTools listening on " in line:
                address = line.split("DevTools listening on ", 1)[1].strip()
                break
        if not address:
            self.quit()
            raise RuntimeError("chromium did not start")
        port = urllib.parse.urlsplit(address).port
        page = None
        for _ in range(100):
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10) as answer:
                targets = json.loads(answer.read() or b"[]")
            page = next((t for t in targets if t.get("type") == "page"), None)
            if page:
                break
            time.sleep(0.1)
        if not page:
            self.quit()
            raise RuntimeError("chromium has no page")
        self.port = port
        self.ws = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = []

    def new_tab(self, url="about:blank"):
        """A second tab of the same browser (same profile and storage), driven like the first."""
        target = self.call("Target.createTarget", url=url)["targetId"]
        for _ in range(100):
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=10) as answer:
                targets = json.loads(answer.read() or b"[]")
            page = next((t for t in targets if t.get("id") == target), None)
            if page and page.get("webSocketDebuggerUrl"):
                tab = Tab()
                tab.ws = WebSocket(page["webSocketDebuggerUrl"])
                return tab
            time.sleep(0.1)
        raise RuntimeError("chromium made no second tab")

    def quit(self):
        if getattr(self, "ws", None):
            self.ws.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

