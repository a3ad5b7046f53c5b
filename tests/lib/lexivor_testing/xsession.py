# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game running in a real X server (xvfb.XServer) for one test, and what it shows there.

Run the test inside dbus-run-session, so nothing talks to the user's own session bus.
"""
import glob
import os
import re
import shutil
import subprocess
import tempfile

from .wait import wait_for


def said_in(path, pattern):
    """What the pattern's group matched in the file at path, once the file says it."""
    if os.path.exists(path):
        with open(path, errors="replace") as f:
            found = re.search(pattern, f.read())
            return found and found.group(1)
    return None


def helper(name):
    """A program that its package keeps in a private folder, which distributions place apart."""
    for pattern in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/*/at-spi2-core", "/usr/lib/at-spi2"):
        for folder in sorted(glob.glob(pattern)):
            path = os.path.join(folder, name)
            if os.access(path, os.X_OK):
                return path
    raise AssertionError(f"{name} is not installed (Debian: at-spi2-core)")


class Game:
    """The built game copied into a folder of its own with the given word list, started from
    another working folder. words may also be a function that makes words.lst at the path it is
    given (then call find_window() yourself), or INSTALLED to run the executable where it lies,
    with the word list it came with. The copy may be given another name, in another folder."""

    INSTALLED = object()

    def __init__(self, xserver, executable, words, extra_env=None, wrapper=(), name="lexivor", folder="game",
                 stderr=None):
        self.x = xserver
        self.stderr = stderr
        self.wrapper = list(wrapper)
        self.folder = tempfile.mkdtemp(prefix="lexivor-e2e-")
        game = os.path.join(self.folder, folder)
        os.mkdir(game)
        os.mkdir(os.path.join(self.folder, "elsewhere"))
        if words is Game.INSTALLED:
            self.executable = executable
        else:
            self.executable = os.path.join(game, name)
            shutil.copy(executable, self.executable)
            if callable(words):
                words(os.path.join(game, "words.lst"))
            elif words is not None:
                with open(os.path.join(game, "words.lst"), "wb") as f:
                    f.write(words)
        self.words_expected = words is not None and not callable(words)
        self.env = dict(xserver.env, **(extra_env or {}))

    def __enter__(self):
        self.process = subprocess.Popen(self.wrapper + [self.executable], cwd=os.path.join(self.folder, "elsewhere"),
                                        env=self.env, stderr=self.stderr)
        if self.words_expected:
            self.find_window()
        return self

    def find_window(self):
        """Waits for the game window to show and learns where it is."""
        self.window = self.x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Lexivor - Word No")
        self.window = self.window.split()[0]
        info = self.x.run("xwininfo", "-id", self.window)
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
        self.origin = (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]))
        self.client_size = (int(fields["Width"]), int(fields["Height"]))

    def __exit__(self, *_):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder)

    def title(self):
        return self.x.run("xdotool", "getwindowname", self.window)

    def click(self, x, y):
        """Clicks at a point of the window's client area."""
        self.x.run("xdotool", "mousemove", "--sync", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")

    def click_letter(self, letter):
        k = ord(letter) - ord("A")
        self.click(18 + 25 * (k % 6) + 12, 38 + 25 * (k // 6) + 12)

    def keys(self, *keys):
        """Types real key strokes into the window, which gets the input focus first."""
        self.x.run("xdotool", "windowfocus", "--sync", self.window)
        self.x.run("xdotool", "key", "--delay", "50", *keys)

    def wait_for_title(self, title, seconds=10):
        wait_for(lambda: self.title() == title, f"title {title!r}", seconds, every=0.05,
                 last=lambda: f"the title is {self.title()!r}")

    def close_box(self):
        """What the window manager sends when the close box is pressed."""
        from Xlib import X, display, protocol
        d = display.Display(self.x.display)
        window = d.create_resource_object("window", int(self.window))
        protocols = d.intern_atom("WM_PROTOCOLS")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        d.sync()
        d.close()

    def exit_code(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            if os.environ.get("LEXIVOR_E2E_DEBUG"):
                subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt"])
            raise


def controls():
    """(kind, name) -> states of the game's labels and push buttons, as AT-SPI reports them."""
    import pyatspi
    # By AT-SPI's constants: the names it gives roles change between its versions.
    kinds = {pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_PUSH_BUTTON: "button"}
    desktop = pyatspi.Registry.getDesktop(0)
    found = {}
    for app in desktop:
        if app is None or app.name != "lexivor":
            continue

        def walk(node):
            for child in node:
                if child is None:
                    continue
                kind = kinds.get(child.getRole())
                if kind:
                    states = child.getState()
                    found[(kind, child.name)] = {
                        "enabled": states.contains(pyatspi.STATE_SENSITIVE),
                        "showing": states.contains(pyatspi.STATE_SHOWING),
                    }
                walk(child)

        walk(app)
    return found


def wait_until(condition):
    """The controls, once they are as the condition wants them."""
    seen = {}

    def check():
        nonlocal seen
        seen = controls()
        return condition(seen) and seen
    return wait_for(check, "controls as expected", 15, every=0.2, last=lambda: f"saw {sorted(seen.items())}")
