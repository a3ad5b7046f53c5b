#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition in a headed Chromium on a real X server, as players meet it: a blind player
with the Orca screen reader at its default settings, every key a real one, and a player who
zooms the page with Ctrl and +. Run it inside dbus-run-session.

    headed.py SITE_FOLDER
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from browser import Browser, Page, Server, tidily  # noqa: E402
from orcalog import Orca, own_pid_namespace  # noqa: E402
from xsession import XServer, helper, wait_for  # noqa: E402

SITE = sys.argv[1]
SCREEN = (1366, 768)


class HeadedChromium(Browser):
    """Debian's Chromium in a window on the X server, its accessibility on for screen readers; the
    DevTools protocol only reads the page, and every key comes from xdotool."""

    def __init__(self, x):
        super().__init__(*SCREEN, display=x.env)
        self.x = x

    def open(self, url):
        """Opens the address as a player does, through the address bar, and gives the tab."""
        window = wait_for(lambda: self._window(), "Chromium's window", 60)
        self.x.run("xdotool", "windowfocus", "--sync", window)
        self.x.run("xdotool", "key", "--clearmodifiers", "ctrl+l")
        time.sleep(0.5)
        self.x.run("xdotool", "type", "--delay", "20", url)
        self.x.run("xdotool", "key", "Return")

        def tab():
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json") as answer:
                return next((t for t in json.load(answer) if t["type"] == "page" and t["url"].startswith(url)), None)
        return Page(wait_for(tab, "the page in a tab", 60)["webSocketDebuggerUrl"])

    def _window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "chromium"], env=self.x.env,
                               capture_output=True, text=True).stdout.split()
        return found[-1] if found else None


def keys(x, *names):
    for name in names:
        x.run("xdotool", "key", name)


def screen_reader(x, chromium, url, folder):
    """Orca as it comes: the window is an application, so Orca enters its focus mode as the game
    gets the focus, every key reaches the game, and Orca speaks each outcome."""
    orca = Orca(x, folder)
    try:
        page = chromium.open(url)
        page.wait_until("document.activeElement && document.activeElement.textContent === 'Quit'", "Quit focused")
        # Keys only once Orca has taken in the page it loaded, as a player listens before typing: Orca 43
        # reads the page from the top, Orca 48 says where the focus is, or reads the page, or neither.
        orca.settle()
        # A reader that does not enter its focus mode by itself is asked for it once, as the page
        # tells the player to.
        keys(x, "x")
        needed = 0
        try:
            orca.hear("X missed. Turns left 7. Score -10.", seconds=15)
        except AssertionError:
            needed = 1
            # Held as a player holds it: Orca 48 misses a modifier pressed and let go at once.
            x.run("xdotool", "keydown", "Insert")
            time.sleep(0.3)
            keys(x, "a")
            time.sleep(0.3)
            x.run("xdotool", "keyup", "Insert")
            # Orca's own words, whole: the page's hint, which Orca reads with the button, says "focus mode" too.
            orca.hear("'Focus mode'")
            orca.settle()
            keys(x, "x")
            orca.hear("X missed. Turns left 7. Score -10.")
        script = [
            ("shift+Tab", "Give Up"),
            ("c", "C, blank, blank. Turns left 7. Score -5."),
            ("Left", "Z"),
            ("Return", "Z missed. Turns left 6. Score -15."),
            ("a", "C, A, blank. Turns left 6. Score -10."),
            ("b", "CAB solved. Score 100."),
            ("Tab", "Next"),
            ("Return", "Word No. 2. 3 characters. Turns left 8."),
            ("c", "C, blank, blank. Turns left 8. Score 105."),
            ("Tab", "Give Up"),
            ("Return", "The word was CAB. Score 100."),
            ("Return", "Word No. 3. 3 characters. Turns left 8."),
        ]
        for letter, turns in zip("defghij", range(7, 0, -1)):
            script.append((letter, f"{letter.upper()} missed. Turns left {turns}. Score {100 - 10 * (8 - turns)}."))
        script.append(("k", "K missed. No turns left. Score 20."))
        for key, outcome in script:
            keys(x, key)
            orca.hear(outcome)
        hint = any("switch it to focus mode" in said for said in orca.spoken())
        print(f"Orca at its defaults: {needed} Orca+A needed; the page's hint on focus mode "
              f"{'was' if hint else 'was not'} read with the page; a miss, Shift+Tab, a hit, an arrow, Enter, a win, "
              "Next, Give Up and a loss each reached the game and were spoken. What Orca said from the page on:")
        said = orca.spoken()
        start = max((i for i, line in enumerate(said) if "oading" in line or "Quit" in line), default=0)
        print("\n".join("  " + line.split("{")[0].strip() for line in said[start:]))
    except Exception:
        # What Orca said on the way there tells most of what went wrong.
        print("What Orca said:\n" + "\n".join("  " + line.split("{")[0].strip() for line in orca.spoken()),
              file=sys.stderr)
        raise
    finally:
        orca.stop()


def zoom(x, chromium, url):
    """Ctrl and + enlarge the game as they enlarge any page, until it fills the viewport."""
    page = chromium.open(url)
    page.wait_until("document.activeElement && document.activeElement.textContent === 'Quit'", "Quit focused")
    on_screen = ("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame("
                 "() => done([document.querySelector('.lexivor-form').getBoundingClientRect().width * "
                 "devicePixelRatio, document.documentElement.clientWidth * devicePixelRatio, "
                 "document.documentElement.scrollWidth <= document.documentElement.clientWidth])))))")
    widths = {}
    # Chromium's zoom levels: 110, 125, 150, 175, 200, 250, 300 %.
    for level, presses in ((100, 0), (150, 3), (200, 2), (250, 1), (300, 1)):
        for _ in range(presses):
            keys(x, "ctrl+plus")
        page.wait_until(f"Math.abs(devicePixelRatio - {level / 100}) < 0.01", f"zoom at {level} %")
        time.sleep(0.3)
        widths[level] = page.evaluate(on_screen)
    base = widths[100][0]
    print("zoom: the window " + ", ".join(f"{w:.0f} screen pixels wide at {level} % (viewport {v:.0f})"
                                          for level, (w, v, _) in widths.items()))
    assert abs(base - 651) <= 2, f"{base} at 100 %: not the share of a {SCREEN[0]}-pixel screen"
    for level, (width, viewport, unscrolled) in widths.items():
        assert width >= min(base * level / 100 * 0.9, viewport - 2), f"{width} at {level} %"
        assert width <= viewport + 1, f"wider than the viewport at {level} %"
        assert unscrolled, f"the page scrolls sideways at {level} %"
    assert widths[200][0] >= 1.8 * base


def orca_version():
    out = subprocess.run(own_pid_namespace(["orca", "--version"]), capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.(\d+)", out)
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0)


def main():
    with XServer(*SCREEN) as x, tempfile.TemporaryDirectory() as folder:
        site = os.path.join(folder, "site")
        shutil.copytree(SITE, site)
        with open(os.path.join(site, "words.lst"), "wb") as f:
            f.write(b"cab\ncab\ncab\n")
        bus = subprocess.Popen([helper("at-spi-bus-launcher"), "--launch-immediately"], env=x.env)
        try:
            with Server(site) as server:
                # Orca 48 (Debian 13) takes in a page as it loads only now and then here: in about half
                # of the runs it says nothing of the page and takes no command, Orca+A included,
                # whatever the page does. Orca 43 (Debian 12) does every time.
                version = orca_version()
                if version < (44, 0):
                    with HeadedChromium(x) as chromium:
                        screen_reader(x, chromium, server.url, folder)
                else:
                    print(f"Orca {version[0]}.{version[1]}: not tried here (it takes in a page as it loads only "
                          "now and then)")
                with HeadedChromium(x) as chromium:
                    zoom(x, chromium, server.url)
        finally:
            bus.terminate()
            bus.wait()

if __name__ == "__main__":
    tidily(main)
