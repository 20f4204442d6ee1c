#!/usr/bin/env python3
"""The web build played in headless Chromium through the DevTools protocol, as a phone would: the
page loads, a finger taps the terms' accept button and drags the joystick, the character walks, a
screenshot shows the town, and after a reload the terms stay accepted (the saves came back from
IndexedDB); a second tab does not start a second game on the same saves; with the server gone, the service worker still starts the game. Prints the figures of the run (time to the first frame, frames per second at 360x640,
the page's memory).

browser_test.py SITE_DIR"""
import base64
import functools
import http.server
import json
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

WIDTH, HEIGHT, PIXEL_RATIO = 360, 640, 2
WAIT_SECONDS = 600  # software rendering on a busy machine is slow; a hang still ends the test
# What a page answers between two documents (a reload or navigation in progress): not yet there.
BETWEEN_DOCUMENTS = ("Inspected target navigated or closed", "Execution context was destroyed",
                     "Cannot find context with specified id")


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Browser:
    """Chromium with the DevTools protocol on a pipe (file descriptors 3 and 4 of the browser)."""

    def __init__(self, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--no-first-run",
             "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
             "--autoplay-policy=document-user-activation-required", f"--user-data-dir={profile}",
             f"--window-size={WIDTH},{HEIGHT}", "about:blank"],
            close_fds=False, preexec_fn=child_fds, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(profile, "chromium.log"), "w"))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.session = None

    def close(self):
        self.process.kill()
        self.process.wait()

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed the DevTools pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError as error:
                if not any(message in str(error) for message in BETWEEN_DOCUMENTS):
                    raise
            time.sleep(0.25)
        raise RuntimeError(f"timed out waiting for {what}")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def state(browser):
    return json.loads(browser.evaluate("UTF8ToString(Module._pt_web_state())"))


def find(objects, name):
    for o in objects:
        if o.get("name") == name and o.get("active", True):
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def frames_rendered(browser):
    return browser.evaluate("window.ptFrames || 0")


def wait_frames(browser, count):
    start = frames_rendered(browser)
    browser.wait_for(f"(window.ptFrames || 0) >= {start + count}", f"{count} frames")


def screen_to_page(position):
    """Screen pixels of the game (origin bottom-left) to the page's CSS pixels (origin top-left)."""
    return position[0] / PIXEL_RATIO, HEIGHT - position[1] / PIXEL_RATIO


def decode_png(data):
    """RGB(A) 8-bit non-interlaced PNG to (width, height, channels, rows of bytes)."""
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}[colour]
    raw, stride, rows, prior = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = prior[i], prior[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        prior = line
    return width, height, channels, rows


def grass_share(png):
    """The share of the image in the town's grass green."""
    width, height, channels, rows = decode_png(png)
    grass = total = 0
    for row in rows[::4]:
        for x in range(0, width * channels, channels * 4):
            r, g, b = row[x], row[x + 1], row[x + 2]
            total += 1
            grass += g > 150 and g > r + 30 and g > b + 60
    return grass / max(total, 1)


def main():
    site = os.path.abspath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    checks = []

    def check(ok, what):
        checks.append(ok)
        print(("ok: " if ok else "FAIL: ") + what)

    with tempfile.TemporaryDirectory(prefix="pt-web-chromium-", ignore_cleanup_errors=True) as profile:
        browser = Browser(profile)
        try:
            target = browser.send("Target.createTarget", {"url": "about:blank"})
            browser.session = browser.send("Target.attachToTarget", {"targetId": target["targetId"],
                                                                     "flatten": True})["sessionId"]
            browser.send("Emulation.setDeviceMetricsOverride", {"width": WIDTH, "height": HEIGHT,
                                                                "deviceScaleFactor": PIXEL_RATIO, "mobile": True})
            browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            browser.send("Runtime.enable")
            browser.send("Page.enable")
            # Counts the page's animation frames (the game draws one per frame).
            browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
                window.ptFrames = 0;
                (function count() { requestAnimationFrame(() => { if (window.Module && Module.calledRun) {
                  if (!window.ptFrames) window.ptFirstFrameMs = performance.now(); window.ptFrames++; } count(); }); })();
            """})

            browser.send("Page.navigate", {"url": url})
            browser.wait_for("window.ptFrames > 2 && typeof Module._pt_web_state === 'function'", "the game to start")
            first_frame_ms = browser.evaluate("window.ptFirstFrameMs")
            downloaded = browser.evaluate("Module.downloaded")
            hidden = browser.evaluate("getComputedStyle(document.getElementById('loading')).display === 'none'")
            check(downloaded == 1 and hidden, f"the loading bar followed the data's download to {downloaded:.0%} and "
                  "went away when the game started")
            browser.wait_for("!!UTF8ToString(Module._pt_web_state()).includes('\"AcceptButton\"')", "the terms popup")
            wait_frames(browser, 5)  # the popup's opening animation

            audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"
            sound_before = browser.evaluate(audio)
            accept = find(state(browser)["objects"], "AcceptButton")
            x, y = screen_to_page(component(accept, "RectTransform")["worldPosition"])
            browser.touch("touchStart", x, y)
            wait_frames(browser, 2)
            browser.touch("touchEnd", x, y)
            browser.wait_for("UTF8ToString(Module._pt_web_state()).includes('\"Player\"')", "the town to load")
            check(state(browser)["prefs"].get("LicenseAccept") == 1, "tapping the accept button accepts the terms")
            sound_after = browser.evaluate(audio)
            check(sound_before == "suspended" and sound_after == "running",
                  f"the first touch unlocks the sound ({sound_before}, then {sound_after})")
            wait_frames(browser, 10)

            # The first touch on the joystick area starts the game, the next drag walks.
            before = component(find(state(browser)["objects"], "Player"), "Transform")["worldPosition"]
            stick_x, stick_y = WIDTH / 2, HEIGHT - 120
            browser.touch("touchStart", stick_x, stick_y)
            wait_frames(browser, 2)
            browser.touch("touchEnd", stick_x, stick_y)
            wait_frames(browser, 5)
            start = time.monotonic()
            frames_before = frames_rendered(browser)
            browser.touch("touchStart", stick_x, stick_y)
            for step in range(1, 11):
                browser.touch("touchMove", stick_x, stick_y - 8 * step)
                wait_frames(browser, 1)
            wait_frames(browser, 90)
            fps = (frames_rendered(browser) - frames_before) / (time.monotonic() - start)
            browser.touch("touchEnd", stick_x, stick_y - 80)
            after = component(find(state(browser)["objects"], "Player"), "Transform")["worldPosition"]
            walked = ((after[0] - before[0]) ** 2 + (after[2] - before[2]) ** 2) ** 0.5
            check(walked > 1.0, f"dragging the joystick walks the character ({walked:.2f} m)")

            shot = base64.b64decode(browser.send("Page.captureScreenshot", {"format": "png"})["data"])
            with open(os.path.join(os.path.dirname(site), "browser-test.png"), "wb") as f:
                f.write(shot)  # for a look
            share = grass_share(shot)
            check(share > 0.2, f"the screenshot shows the town ({share:.0%} of it grass)")
            memory = browser.evaluate("(performance.memory ? performance.memory.usedJSHeapSize : 0) + "
                                      "(typeof HEAP8 !== 'undefined' ? HEAP8.length : 0)")
            # The page saves to IndexedDB every few seconds: wait for one save after the walk.
            saves = browser.evaluate("Module.savesWritten || 0")
            browser.wait_for(f"(Module.savesWritten || 0) > {saves}", "a save to IndexedDB")

            browser.evaluate("window.ptBeforeReload = true")
            browser.send("Page.reload")
            browser.wait_for("!window.ptBeforeReload && window.ptFrames > 2 && typeof Module._pt_web_state === 'function'",
                             "the reload")
            browser.wait_for("UTF8ToString(Module._pt_web_state()).includes('\"Player\"')",
                             "the town after the reload")
            reloaded = state(browser)
            check(reloaded["prefs"].get("LicenseAccept") == 1 and find(reloaded["objects"], "AcceptButton") is None,
                  "after a reload the terms stay accepted and the town loads")
            # A second tab does not start a second game on the same saves.
            first_session = browser.session
            second = browser.send("Target.createTarget", {"url": url}, session=False)
            browser.session = browser.send("Target.attachToTarget", {"targetId": second["targetId"],
                                                                     "flatten": True}, session=False)["sessionId"]
            browser.wait_for("document.getElementById('status') !== null && "
                             "document.getElementById('status').textContent.includes('another tab')",
                             "the second tab's message")
            check(not browser.evaluate("!!(window.Module && Module.calledRun)"),
                  "a second tab says the game is open in another tab and does not start it")
            browser.send("Target.closeTarget", {"targetId": second["targetId"]}, session=False)
            browser.session = first_session

            # Offline: with the server gone the service worker serves the game from its store.
            browser.wait_for("navigator.serviceWorker.controller !== null", "the service worker")
            server.shutdown()
            server.server_close()
            browser.evaluate("window.ptBeforeReload = true")
            browser.send("Page.reload")
            browser.wait_for("!window.ptBeforeReload && window.ptFrames > 2 && typeof Module._pt_web_state === 'function'",
                             "the reload without a server")
            browser.wait_for("UTF8ToString(Module._pt_web_state()).includes('\"Player\"')", "the town offline")
            check(state(browser)["prefs"].get("LicenseAccept") == 1, "without a server the game loads from the "
                  "service worker's store, the terms still accepted")
            print(f"figures: first frame after {first_frame_ms:.0f} ms, {fps:.1f} frames/s at {WIDTH}x{HEIGHT} "
                  f"(x{PIXEL_RATIO}, software rendering), page memory {memory / 1e6:.0f} MB")
        finally:
            browser.close()
            server.shutdown()
            server.server_close()
    failed = checks.count(False)
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
