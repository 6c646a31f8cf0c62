"""A small W3C WebDriver client over the standard library, enough to drive
Debian's chromium through chromedriver: open a page, run a script, click,
press keys, read the browser's console."""

import base64
import json
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class WebDriverError(RuntimeError):
    pass


class Session:
    def __init__(self, driver_url, chromium_args):
        self.driver_url = driver_url.rstrip("/")
        capabilities = {
            "capabilities": {
                "alwaysMatch": {
                    "browserName": "chrome",
                    "goog:chromeOptions": {"binary": "/usr/bin/chromium", "args": chromium_args},
                    "goog:loggingPrefs": {"browser": "ALL"},
                }
            }
        }
        answer = self._call("POST", "/session", capabilities)
        self.id = answer["sessionId"]

    def _call(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self.driver_url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                answer = json.loads(response.read())
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None
        value = answer.get("value", answer)
        if isinstance(value, dict) and value.get("error"):
            raise WebDriverError(value.get("message", value["error"]))
        return value

    def _session(self, method, path, body=None):
        return self._call(method, f"/session/{self.id}{path}", body)

    def open(self, url):
        self._session("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait_for(self, script, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.run(script)
            if value:
                return value
            time.sleep(0.05)
        raise WebDriverError(f"timed out waiting for {what}")

    def find(self, css):
        return self._session("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def click(self, css):
        self._session("POST", f"/element/{self.find(css)}/click")

    def click_at(self, css, x, y):
        """A press and release at (x, y) pixels from the element's top-left corner."""
        element = {ELEMENT: self.find(css)}
        size = self.run("const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", element)
        # Pointer origins are the element's centre.
        dx, dy = int(x - size[0] / 2), int(y - size[1] / 2)
        # The program sees one input snapshot per frame: the mouse arrives over the
        # button a few frames before the press, as a hand's would.
        actions = [{"type": "pointerMove", "origin": element, "x": dx, "y": dy, "duration": 0},
                   {"type": "pause", "duration": 300},
                   {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 80},
                   {"type": "pointerUp", "button": 0}]
        self._session("POST", "/actions", {"actions": [
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})

    def press(self, key):
        """A key down and up; key is a character or a WebDriver key code point."""
        actions = [{"type": "keyDown", "value": key}, {"type": "pause", "duration": 80}, {"type": "keyUp", "value": key}]
        self._session("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self._session("DELETE", "/actions")

    def console(self):
        return self._session("POST", "/se/log", {"type": "browser"})

    def canvas_png(self, path):
        url = self.run("return document.getElementById('canvas').toDataURL('image/png');")
        with open(path, "wb") as out:
            out.write(base64.b64decode(url.split(",", 1)[1]))

    def close(self):
        try:
            self._session("DELETE", "")
        except Exception:
            pass


ARROW_RIGHT = "\ue014"
ESCAPE = "\ue00c"
