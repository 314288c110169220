"""Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe), and a static server
for the page, both on this machine only. Used by tests/web/web_page_test.py."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time
import functools
import http.server


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class PageServer:
    """Serves a folder on 127.0.0.1 at a free port, in a thread, until closed."""

    def __init__(self, directory):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

            def log_message(self, *arguments):
                pass

        handler = functools.partial(Handler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class BrowserError(RuntimeError):
    pass


class Browser:
    """One headless Chromium with its own profile (kept across reloads, gone on close) and one page."""

    def __init__(self, width=540, height=960, extra_flags=()):
        chromium = find_chromium()
        if not chromium:
            raise BrowserError("no chromium")
        self.profile = tempfile.mkdtemp(prefix="gripling-chromium-")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def wire_pipes():
            # The protocol's pipe: the browser reads commands on fd 3 and writes answers on fd 4.
            # (Copied high first, so neither overwrites the other on its way.)
            commands, answers = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        flags = [
            "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
            "--autoplay-policy=no-user-gesture-required", "--mute-audio",
            f"--window-size={width},{height}", f"--user-data-dir={self.profile}", "--remote-debugging-pipe",
            *extra_flags, "about:blank",
        ]
        self.process = subprocess.Popen([chromium, *flags], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=wire_pipes,
                                        pass_fds=(3, 4))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.page(f"{domain}.enable")
        self.page("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
        self.page("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    # ---- protocol
    def _send(self, message):
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError("the browser closed its pipe")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            answer = self._receive(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def page(self, method, params=None, timeout=60):
        return self.call(method, params, session=self.session, timeout=timeout)

    # ---- the page
    def open(self, url):
        self.page("Page.navigate", {"url": url})

    def reload(self):
        self.page("Page.reload", {"ignoreCache": False})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.page("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True},
                           timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=120, poll=0.1):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except BrowserError:
                value = None
            if value:
                return value
            time.sleep(poll)
        raise BrowserError(f"timed out waiting for {expression}")

    def screenshot_png(self):
        return base64.b64decode(self.page("Page.captureScreenshot", {"format": "png"})["data"])

    def tap(self, x, y, hold_seconds=0.05):
        """A finger down and up at CSS pixel (x, y) of the page."""
        self.page("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        time.sleep(hold_seconds)
        self.page("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y, hold_seconds=0.05):
        """The left mouse button down and up at CSS pixel (x, y) of the page."""
        for kind in ("mouseMoved", "mousePressed"):
            self.page("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
        time.sleep(hold_seconds)
        self.page("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left", "clickCount": 1})

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
