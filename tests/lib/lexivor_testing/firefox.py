# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Debian's Firefox ESR, driven over WebDriver BiDi, as the web edition's tests drive it."""
import json
import os

import websocket

from .browser import PATIENCE, BrowserProcess, Remote


class Firefox(BrowserProcess, Remote):
    """A Firefox ESR, spoken to over WebDriver BiDi: headless, or given an X server's environment, in
    a window there; with the preferences given set in its profile."""

    def __init__(self, display=None, preferences=None):
        super().__init__("Firefox", "lexivor-firefox-")
        # Its own temporary files, which it may leave as it ends, go with its profile.
        os.mkdir(os.path.join(self.profile, "tmp"))
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in (preferences or {}).items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        window = ["--headless"] if display is None else ["--width=1366", "--height=768"]
        self.start(["firefox-esr", *window, "--no-remote", f"--remote-debugging-port={self.port}", "--profile",
                    self.profile, "about:blank"],
                   dict(display or os.environ, MOZ_CRASHREPORTER_DISABLE="1", TMPDIR=os.path.join(self.profile, "tmp")))
        self.next_id = 0
        self.events = []
        # With an Origin header, the handshake is refused.
        self.socket = self.answer(lambda: websocket.create_connection(
            f"ws://127.0.0.1:{self.port}/session", timeout=PATIENCE, suppress_origin=True), every=0.5)
        self.send("session.new", capabilities={})
        self.send("session.subscribe", events=["log.entryAdded"])
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]

    def receive(self):
        message = json.loads(self.socket.recv())
        if message.get("type") == "event":
            self.events.append(message)
        return message

    @staticmethod
    def result(method, message):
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
