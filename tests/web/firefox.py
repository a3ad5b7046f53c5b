#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition in Debian's Firefox ESR, headless, driven over WebDriver BiDi: a word played
with real key strokes (a miss, a hit by key, Alt with a letter) and a click, the labels and the
live region as the rules say, and no error on the page's console; then the same game again with its
server stopped, from what the service worker and the page kept; and the window enlarged by the
font size set in Firefox's preferences, as text is.

    firefox.py SITE_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

from browser import PATIENCE, Server, end, free_port, remove, tidily

SITE = sys.argv[1]


class Firefox:
    """A Firefox ESR with a profile of its own, spoken to over WebDriver BiDi: headless, or given an
    X server's environment, in a window there; with the preferences given set in its profile."""

    def __init__(self, display=None, preferences=None):
        self.profile = tempfile.mkdtemp(prefix="lexivor-firefox-")
        self.port = free_port()
        # Its own temporary files, which it may leave as it ends, go with its profile.
        os.mkdir(os.path.join(self.profile, "tmp"))
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in (preferences or {}).items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        window = ["--headless"] if display is None else ["--width=1366", "--height=768"]
        self.process = subprocess.Popen(
            ["firefox-esr", *window, "--no-remote", f"--remote-debugging-port={self.port}", "--profile",
             self.profile, "about:blank"],
            env=dict(display or os.environ, MOZ_CRASHREPORTER_DISABLE="1", TMPDIR=os.path.join(self.profile, "tmp")),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.events = []
        end = time.monotonic() + PATIENCE
        while True:
            try:
                # With an Origin header, the handshake is refused.
                self.socket = websocket.create_connection(f"ws://127.0.0.1:{self.port}/session", timeout=PATIENCE,
                                                          suppress_origin=True)
                break
            except OSError:
                if time.monotonic() > end or self.process.poll() is not None:
                    raise RuntimeError("Firefox did not start")
                time.sleep(0.5)
        self.send("session.new", capabilities={})
        self.send("session.subscribe", events=["log.entryAdded"])
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]

    def __enter__(self):
        return self

    def __exit__(self, *_):
        end(self.process)
        remove(self.profile)

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, its promise awaited: a number, a text or
        a truth value (BiDi serialises anything else as a tree of its own)."""
        result = self.send("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True)
        if result["type"] == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails']['text']}")
        return result["result"].get("value")

    def wait_until(self, expression, what, seconds=PATIENCE):
        end = time.monotonic() + seconds
        while not self.evaluate(expression):
            if time.monotonic() > end:
                raise TimeoutError(f"{what}: {expression}")
            time.sleep(0.05)

    def keys(self, text, alt=False):
        """Each character typed as a key pressed and released, with Alt held if asked."""
        actions = [{"type": "keyDown", "value": "\ue00a"}] if alt else []
        for c in text:
            actions += [{"type": "keyDown", "value": c}, {"type": "keyUp", "value": c}]
        if alt:
            actions.append({"type": "keyUp", "value": "\ue00a"})
        self.send("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def click(self, x, y):
        self.send("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def errors(self):
        return [e["params"].get("text") for e in self.events
                if e.get("method") == "log.entryAdded" and e["params"].get("level") in ("error", "warn")]


WINDOW_WIDTH = ("document.querySelector('.lexivor-form') && "
                "!document.querySelector('.lexivor-form').classList.contains('lexivor-hidden') && "
                "document.querySelector('.lexivor-form').getBoundingClientRect().width")


def text_size(url):
    """The size the player sets for text enlarges the window as it enlarges text: by half again at 24
    pixels, the usual being 16."""
    widths = {}
    for size in (16, 24):
        with Firefox(preferences={"font.size.variable.x-western": size}) as firefox:
            firefox.navigate(url)
            firefox.wait_until(WINDOW_WIDTH, "the window on screen")
            widths[size] = firefox.evaluate(WINDOW_WIDTH)
    print(f"Firefox ESR: the window {widths[16]:.0f} CSS pixels wide with text at 16 pixels, {widths[24]:.0f} at 24")
    assert abs(widths[24] / widths[16] - 1.5) <= 0.05, widths


def main():
    folder = tempfile.mkdtemp(prefix="lexivor-firefox-site-")
    shutil.copytree(SITE, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, "words.lst"), "wb") as f:
        f.write(b"cab\n")
    server = Server(folder).__enter__()
    try:
        with Firefox() as firefox:
            firefox.navigate(server.url)
            # Headless, Firefox's window never has the system's focus, so no button of the game has it
            # either: the keys reach the page, as they do before a player clicks into it.
            firefox.wait_until("document.title === 'Lexivor - Word No. 1' && "
                               "!document.querySelector('.lexivor-form').classList.contains('lexivor-hidden')",
                               "the window on screen")
            labels = "Array.from(document.querySelectorAll('.lexivor-label')).map((l) => l.textContent).join('|')"
            spoken = "Array.from(document.querySelectorAll('.lexivor-form .lexivor-spoken')).map((r) => r.textContent).join('')"
            firefox.keys("x")
            firefox.wait_until(f"{labels} === '---|Turns Left : 7|Score : -10|Statistics'", "X missed")
            assert firefox.evaluate(spoken) == "X missed. Turns left 7. Score -10.", firefox.evaluate(spoken)
            firefox.keys("c")
            firefox.wait_until(f"{labels}.startsWith('C--|')", "C by a key")
            firefox.keys("b", alt=True)
            firefox.wait_until(f"{labels}.startsWith('C-B|')", "B by Alt+B")
            x, y = map(float, firefox.evaluate(
                "(() => { const b = Array.from(document.querySelectorAll('.lexivor-form button'))"
                ".find((b) => b.textContent === 'A'); const r = b.getBoundingClientRect(); "
                "return (r.left + r.width / 2) + ' ' + (r.top + r.height / 2); })()").split())
            firefox.click(x, y)
            firefox.wait_until(f"{labels} === 'CAB|Turns Left : 7|Score : 120|Statistics'", "A by a click: solved")
            assert firefox.evaluate(spoken) == "CAB solved. Score 120.", firefox.evaluate(spoken)
            assert not firefox.errors(), firefox.errors()

            firefox.wait_until("navigator.serviceWorker.ready.then(() => Promise.all([caches.keys(), "
                               "caches.open('lexivor-list').then((c) => c.keys())]))"
                               ".then(([kept, list]) => kept.length === 2 && list.length === 1)",
                               "the game and its list kept for offline play")
            server.__exit__()
            firefox.navigate(server.url)
            firefox.wait_until(f"{labels} === '---|Turns Left : 8|Score : 0|Statistics'", "the game offline")
        print("Firefox ESR: X missed and C by keys, B by Alt+B, A by a click: CAB solved, the live region as the "
              "rules say, no console error; offline, the game again")
        with Server(folder) as online:
            text_size(online.url)
    finally:
        server.__exit__()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    tidily(main)
