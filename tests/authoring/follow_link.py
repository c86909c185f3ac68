#!/usr/bin/env python3
"""Opens an exported index.html in headless Chromium, clicks a hotspot of
one page with a real mouse event, and checks the page the browser shows
then.

    follow_link.py CHROMIUM INDEX_HTML [FROM_PAGE TO_PAGE]

FROM_PAGE and TO_PAGE are page ids ("08-contents", "09-about"); without
them, the first page that has a hotspot and the page its first area leads
to. The page FROM_PAGE is opened, the centre of its image-map area that
leads to TO_PAGE is clicked, and the script checks that the address now
names TO_PAGE, that TO_PAGE is the one page shown, and that its picture has
loaded. Chromium
is driven over its DevTools protocol on a pipe (file descriptors 3 and 4),
so nothing listens on a port. Exit status 0 when all holds, 1 otherwise.
"""
import html.parser
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--remote-debugging-pipe", "--window-size=1000,1000"]
TIMEOUT_S = 30


class Browser:
    def __init__(self, chromium, profile):
        to_child, self.commands = os.pipe()
        self.replies, from_child = os.pipe()

        def pipes_at_3_and_4():
            # Copies first, so that neither end is closed by the other's
            # move (the pipes may well be 3 and 4 already).
            reading, writing = os.dup(to_child), os.dup(from_child)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen([chromium] + FLAGS + ["--user-data-dir=" + profile, "about:blank"],
                                        preexec_fn=pipes_at_3_and_4, close_fds=False,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child)
        os.close(from_child)
        self.next_id = 0
        self.buffer = b""
        self.events = []

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT_S
        while time.monotonic() < deadline:
            reply = self.read()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)
        raise RuntimeError("no answer to " + method)

    def read(self):
        deadline = time.monotonic() + TIMEOUT_S
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.replies], [], [], left)[0]:
                raise RuntimeError("the browser said nothing for %d s" % TIMEOUT_S)
            chunk = os.read(self.replies, 65536)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        if os.environ.get("FOLLOW_LINK_DEBUG"):
            print("<-", message[:300].decode(errors="replace"), file=sys.stderr)
        return json.loads(message)

    def wait_for_event(self, method, session):
        deadline = time.monotonic() + TIMEOUT_S
        while time.monotonic() < deadline:
            for event in self.events:
                if event.get("method") == method and event.get("sessionId") == session:
                    self.events.remove(event)
                    return event
            self.events.append(self.read())
        raise RuntimeError("no event " + method)

    def close(self):
        try:
            self.send("Browser.close")
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class FirstHotspot(html.parser.HTMLParser):
    """The first page with an image-map area that leads to another page."""

    def __init__(self):
        super().__init__()
        self.page = None
        self.found = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "section":
            self.page = attrs.get("id")
        elif tag == "area" and not self.found and attrs.get("href", "").startswith("#"):
            self.found = (self.page, attrs["href"][1:])


def evaluate(browser, session, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True}, session)
    return result["result"].get("value")


def shown_pages(browser, session):
    return evaluate(browser, session, """
        Array.from(document.querySelectorAll('main > section'))
             .filter(s => getComputedStyle(s).display !== 'none').map(s => s.id)""")


def main():
    chromium, index = sys.argv[1:3]
    from_page, to_page = (sys.argv[3:5] + [None, None])[:2]
    if not from_page:
        with open(index, encoding="utf-8") as f:
            finder = FirstHotspot()
            finder.feed(f.read())
        if not finder.found:
            print("no page of %s has a hotspot that leads to another page" % index)
            return 1
        from_page, to_page = finder.found
    profile = tempfile.mkdtemp(prefix="kalder-chromium-")
    browser = Browser(chromium, profile)
    try:
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        browser.send("Page.enable", session=session)
        url = "file://" + os.path.abspath(index)
        browser.send("Page.navigate", {"url": url + "#" + from_page}, session)
        browser.wait_for_event("Page.loadEventFired", session)

        if shown_pages(browser, session) != [from_page]:
            print("before the click the browser shows %s, not %s" % (shown_pages(browser, session), from_page))
            return 1
        # The centre of the area that leads to the other page, in the
        # window's coordinates, after scrolling the picture into view.
        point = evaluate(browser, session, """(() => {
            const page = document.getElementById(%s);
            const img = page.querySelector('img[usemap]');
            const area = page.querySelector('area[href="#' + %s + '"]');
            if (!img || !area) return null;
            img.scrollIntoView();
            const box = img.getBoundingClientRect();
            const c = area.coords.split(',').map(Number);
            return {x: box.left + (c[0] + c[2]) / 2, y: box.top + (c[1] + c[3]) / 2};
        })()""" % (json.dumps(from_page), json.dumps(to_page)))
        if not point:
            print("page %s has no area that leads to %s" % (from_page, to_page))
            return 1
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", {"type": kind, "x": point["x"], "y": point["y"],
                                                      "button": "left", "clickCount": 1}, session)
        deadline = time.monotonic() + TIMEOUT_S
        while evaluate(browser, session, "location.hash") != "#" + to_page and time.monotonic() < deadline:
            time.sleep(0.05)

        hash_now = evaluate(browser, session, "location.hash")
        shown = shown_pages(browser, session)
        picture = evaluate(browser, session, """(() => {
            const img = document.querySelector('main > section:target img');
            return img ? {src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0} : null;
        })()""")
        failures = []
        if hash_now != "#" + to_page:
            failures.append("the address names %r, not #%s" % (hash_now, to_page))
        if shown != [to_page]:
            failures.append("the browser shows %s, not [%s]" % (shown, to_page))
        if not picture or picture["src"] != to_page + ".png" or not picture["loaded"]:
            failures.append("the picture of the page reached is %s" % picture)
        for failure in failures:
            print(failure)
        if not failures:
            print("clicked %s at (%.0f, %.0f): the browser shows %s" % (from_page, point["x"], point["y"], to_page))
        return 1 if failures else 0
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
