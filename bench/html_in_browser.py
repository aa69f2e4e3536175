#!/usr/bin/env python3
"""An ogivex HTML page in headless Chromium, as a reader's browser shows it.

open-time: how long the browser takes to open each page: the load event,
the first contentful paint and the first frame drawn after the load event
(the page laid out and shown), from the browser's own clocks
(performance.timing and the paint entries, from navigation start, so the
browser's start-up is not counted), and the processor time of the page's
renderer process and of its main thread, which a busy machine stretches far
less than the clock. Each run starts a fresh browser with a fresh profile;
the pages are measured in turn, one run of each per round, so that a
changing load on the machine falls on all of them alike.

screenshot: a PNG of the page as the window shows it, or of one element
(such as a case's section, --element '#case1').

The browser is driven over the DevTools protocol on a pipe
(--remote-debugging-pipe: no network port, no Python package beyond the
standard library). Needs Debian's chromium (apt-get install chromium).
Usage: html_in_browser.py open-time [--runs N] [--width W --height H] PAGE [PAGE ...]
       html_in_browser.py screenshot [--element CSS] [--width W --height H] PAGE PNG
"""
import argparse
import base64
import fcntl
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The longest wait for a word from the browser.
TIMEOUT = int(os.environ.get("BROWSER_TIMEOUT", "120"))

FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-extensions", "--mute-audio", "--remote-debugging-pipe",
]

# Run in the page after its load event: two animation frames later the
# first frame after the load has been drawn.
MEASURE = """new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => {
  const t = performance.timing, start = t.navigationStart;
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  done(JSON.stringify({load: t.loadEventEnd - start,
                       fcp: paint ? paint.startTime : -1,
                       frame: performance.timeOrigin + performance.now() - start}));
})))"""


class Browser:
    """A headless Chromium driven over its DevTools pipe."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="chromium-profile-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The browser reads commands on fd 3 and writes replies on fd 4.
        def child_fds():
            # Out of the way first: either end may itself be fd 3 or 4.
            read_end = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            write_end = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)
        self.process = subprocess.Popen(
            [BROWSER, *FLAGS, f"--user-data-dir={self.profile}",
             f"--window-size={width},{height}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=child_fds, pass_fds=(3, 4))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.events = []
        self.next_id = 0

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self):
        while b"\0" not in self.buffer:
            ready, _, _ = select.select([self.from_browser], [], [], TIMEOUT)
            if not ready:
                raise RuntimeError(f"the browser said nothing for {TIMEOUT} s")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None):
        wanted = self.send(method, params, session)
        while True:
            message = self.receive()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            # An event that came before the reply (a small page may have
            # loaded before its navigation is confirmed) is kept.
            self.events.append(message.get("method"))

    def wait_for(self, event):
        if event in self.events:
            self.events.remove(event)
            return
        while self.receive().get("method") != event:
            pass

    def close(self):
        try:
            self.send("Browser.close")
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


def open_page(browser, page):
    """A session on a new tab that has loaded the page."""
    target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = browser.call("Target.attachToTarget",
                           {"targetId": target, "flatten": True})["sessionId"]
    browser.call("Page.enable", session=session)
    browser.call("Performance.enable", session=session)
    browser.call("Page.navigate", {"url": "file://" + os.path.abspath(page)}, session)
    browser.wait_for("Page.loadEventFired")
    return session


def evaluate(browser, session, expression):
    result = browser.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True}, session)
    return result["result"].get("value")


def open_once(page, width, height):
    browser = Browser(width, height)
    try:
        session = open_page(browser, page)
        times = json.loads(evaluate(browser, session, MEASURE))
        metrics = browser.call("Performance.getMetrics", session=session)["metrics"]
        values = {m["name"]: m["value"] for m in metrics}
        times["cpu"] = values["ProcessTime"] * 1000
        times["thread"] = values["ThreadTime"] * 1000
        return times
    finally:
        browser.close()


def open_time(args):
    runs = {page: [] for page in args.pages}
    for _ in range(args.runs):
        for page in args.pages:
            runs[page].append(open_once(page, args.width, args.height))
    for page, results in runs.items():
        size = os.path.getsize(page)
        line = [f"{page}: {size / 1e6:.2f} MB"]
        for key, name in (("load", "load event"), ("fcp", "first paint"),
                          ("frame", "first frame after load"),
                          ("cpu", "renderer CPU"), ("thread", "main thread CPU")):
            values = [r[key] for r in results]
            line.append(f"{name} median {statistics.median(values) / 1000:.2f} s "
                        f"(min {min(values) / 1000:.2f}, max {max(values) / 1000:.2f})")
        print("; ".join(line))


def screenshot(args):
    browser = Browser(args.width, args.height)
    try:
        session = open_page(browser, args.page)
        params = {"format": "png"}
        if args.element:
            # Scrolled into view first, so that a lazily laid out section is
            # drawn; measured once the sections laid out around it have
            # stopped moving it.
            box = evaluate(browser, session, f"""new Promise(done => {{
              const e = document.querySelector({json.dumps(args.element)});
              if (!e) return done(null);
              let last = "", rounds = 0;
              const settle = () => {{
                e.scrollIntoView();
                const r = e.getBoundingClientRect();
                const box = {{x: r.x + scrollX, y: r.y + scrollY, width: r.width,
                             height: r.height}};
                const now = JSON.stringify(box);
                if (now === last || ++rounds > 20) return done(box);
                last = now;
                setTimeout(settle, 200);
              }};
              setTimeout(settle, 200);
            }})""")
            if box is None:
                sys.exit(f"no element {args.element} on the page")
            params["clip"] = {**box, "scale": 1}
        data = browser.call("Page.captureScreenshot", params, session)["data"]
        with open(args.png, "wb") as out:
            out.write(base64.b64decode(data))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    timing = commands.add_parser("open-time")
    timing.add_argument("pages", nargs="+")
    timing.add_argument("--runs", type=int, default=5)
    shot = commands.add_parser("screenshot")
    shot.add_argument("page")
    shot.add_argument("png")
    shot.add_argument("--element", help="a CSS selector: the picture of that element only")
    for command in (timing, shot):
        command.add_argument("--width", type=int, default=1400)
        command.add_argument("--height", type=int, default=900)
    args = parser.parse_args()
    (open_time if args.command == "open-time" else screenshot)(args)


BROWSER = shutil.which("chromium") or shutil.which("chromium-browser")
if BROWSER is None:
    sys.exit("html_in_browser.py needs Debian's chromium: apt-get install chromium")
main()
