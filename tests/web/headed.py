#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition in a headed Chromium on a real X server, as players meet it: a blind player
with the Orca screen reader at its default settings, every key a real one, through Quit and New
game; and a player who zooms the page with Ctrl and +, then starts it again at that zoom, there
and in a headed Firefox ESR. Run it inside dbus-run-session.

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

from lexivor_testing.browser import Browser, Page, Server, tidily
from lexivor_testing.firefox import Firefox
from lexivor_testing.orcalog import Orca, own_pid_namespace
from lexivor_testing.wait import wait_for
from lexivor_testing.xsession import helper
from lexivor_testing.xvfb import XServer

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
    page = None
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
        said = orca.spoken()
        opening = said[max(i for i, line in enumerate(said) if "Finished loading Lexivor" in line):]
        first = "Word No. 1. 3 characters. Turns left 8."
        hints = sum("switch it to focus mode" in line for line in opening)
        assert any(first in line for line in opening), "the first word was not said as the game opened"
        assert hints == 1, f"the keys' hint said {hints} times as the game opened"
        for key, outcome in script:
            keys(x, key)
            orca.hear(outcome)
        # A new game in the same page: Orca keeps its focus mode, and the first letter reaches the game.
        before_new = len(orca.spoken())
        keys(x, "Escape")
        orca.hear("New game")
        orca.settle()
        keys(x, "Return")
        orca.hear(first)
        orca.settle()
        keys(x, "x")
        orca.hear("X missed. Turns left 7. Score -10.")
        print(f"Orca at its defaults: {needed} Orca+A needed; a miss, Shift+Tab, a hit, an arrow, Enter, a win, "
              "Next, Give Up and a loss each reached the game and were spoken; after Esc, New game and a letter "
              "reached the game with no second Orca+A. What Orca said from the page's loading to the first letter:")
        print("\n".join("  " + line.split("{")[0].strip() for line in opening[:opening.index(next(
            line for line in opening if line.startswith("'x '"))) + 1]))
        print("and from Esc to the first letter of the new game:")
        print("\n".join("  " + line.split("{")[0].strip() for line in orca.spoken()[before_new:]))
    except Exception:
        # What Orca said on the way there tells most of what went wrong.
        print("What Orca said:\n" + "\n".join("  " + line.split("{")[0].strip() for line in orca.spoken()),
              file=sys.stderr)
        state = page and page.evaluate("[document.title, document.activeElement && document.activeElement.outerHTML.slice(0, 80), "
                              "Array.from(document.querySelectorAll('.lexivor-label')).map((l) => l.textContent)]")
        print(f"Orca {'ended' if orca.process.poll() is not None else 'running'}; the page: {state}", file=sys.stderr)
        raise
    finally:
        orca.stop()


# The window's width and the viewport's on screen, and whether the page does not scroll sideways.
ON_SCREEN = ("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame("
             "() => done([document.querySelector('.lexivor-form').getBoundingClientRect().width * "
             "devicePixelRatio, document.documentElement.clientWidth * devicePixelRatio, "
             "document.documentElement.scrollWidth <= document.documentElement.clientWidth])))))")
QUIT_FOCUSED = "document.activeElement && document.activeElement.textContent === 'Quit'"


def restarted(page, what):
    """The window of a game started afresh, once the old one is gone, as wide as it is on screen."""
    page.wait_until("!window.lexivorOld && document.fonts.status === 'loaded' && "
                    "!!document.querySelector('.lexivor-form:not(.lexivor-hidden)')", what)
    time.sleep(0.3)
    return page.evaluate(ON_SCREEN)[0]


def starts(x, chromium, page, url):
    """The window's width on screen after each kind of start at the zoom Chromium keeps for the site:
    a reload (F5), another tab, and New game after Esc."""
    found = {}
    page.evaluate("window.lexivorOld = true")
    keys(x, "F5")
    found["reload"] = restarted(page, "the game after a reload")
    second = chromium.new_page(url)
    found["new tab"] = restarted(second, "the game in a new tab")
    second.send("Page.close")
    page.wait_until("document.hasFocus()", "the first tab again")
    keys(x, "Escape")
    page.wait_until("!document.getElementById('ended').hidden", "the game ended")
    keys(x, "Return")
    found["New game"] = restarted(page, "the game after New game")
    return found


def zoom(x, chromium, url):
    """Ctrl and + enlarge the game as they enlarge any page, until it fills the viewport; and a page
    opened at a zoom shows it as zooming to it after opening did."""
    page = chromium.open(url)
    page.wait_until(QUIT_FOCUSED, "Quit focused")
    on_screen = ON_SCREEN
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

    # Back from 300 % by Chromium's levels: 250, 200, then 175, 150.
    for level, presses in ((200, ("ctrl+minus", "ctrl+minus")), (150, ("ctrl+minus", "ctrl+minus"))):
        keys(x, *presses)
        page.wait_until(f"Math.abs(devicePixelRatio - {level / 100}) < 0.01", f"zoom at {level} %")
        time.sleep(0.3)
        zoomed = page.evaluate(on_screen)[0]
        found = starts(x, chromium, page, url)
        print(f"opened at {level} %: the window {zoomed:.0f} screen pixels wide as zoomed to it, and "
              + ", ".join(f"{width:.0f} after {kind}" for kind, width in found.items()))
        for kind, width in found.items():
            assert abs(width - zoomed) <= 0.05 * zoomed, f"{width} after {kind} at {level} %, not {zoomed}"


FIREFOX_WIDTH = ("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done("
                 "document.fonts.status === 'loaded' && !window.lexivorOld && "
                 "document.querySelector('.lexivor-form:not(.lexivor-hidden)') && "
                 "document.querySelector('.lexivor-form').getBoundingClientRect().width * devicePixelRatio))))")


def firefox_zoom(x, url):
    """Firefox ESR keeps a zoom for the site too, and tells a page nothing of it but the ratio of
    device pixels to CSS pixels: at 200 %, after a reload, in another tab and after New game, the
    window is as large as zooming to 200 % made it."""
    with Firefox(display=x.env) as firefox:
        firefox.navigate(url)
        firefox.wait_until(FIREFOX_WIDTH, "the window in Firefox")
        base = firefox.evaluate(FIREFOX_WIDTH)
        window = wait_for(lambda: x.run("xdotool", "search", "--onlyvisible", "--class", "firefox").split()[-1:],
                          "Firefox's window")[0]
        x.run("xdotool", "windowfocus", "--sync", window)
        for _ in range(12):
            if firefox.evaluate("devicePixelRatio") >= 1.99:
                break
            keys(x, "ctrl+plus")
            time.sleep(0.5)
        assert abs(firefox.evaluate("devicePixelRatio") - 2) < 0.01, "Firefox's zoom never came to 200 %"
        time.sleep(0.3)
        zoomed = firefox.evaluate(FIREFOX_WIDTH)
        found = {}
        firefox.evaluate("window.lexivorOld = true")
        firefox.send("browsingContext.reload", context=firefox.context, wait="complete")
        firefox.wait_until(FIREFOX_WIDTH, "the window after a reload")
        found["reload"] = firefox.evaluate(FIREFOX_WIDTH)
        first = firefox.context
        firefox.context = firefox.send("browsingContext.create", type="tab")["context"]
        firefox.navigate(url)
        firefox.wait_until(FIREFOX_WIDTH, "the window in another tab")
        found["new tab"] = firefox.evaluate(FIREFOX_WIDTH)
        firefox.send("browsingContext.close", context=firefox.context)
        firefox.context = first
        # A click on the page's background gives the page the keyboard, as a player's would.
        x.run("xdotool", "windowfocus", "--sync", window, "mousemove", "--sync", "20", str(SCREEN[1] - 20), "click", "1")
        keys(x, "Escape")
        firefox.wait_until("!document.getElementById('ended').hidden", "the game ended")
        keys(x, "Return")
        firefox.wait_until("document.getElementById('ended').hidden && " + FIREFOX_WIDTH, "New game")
        found["New game"] = firefox.evaluate(FIREFOX_WIDTH)
    print(f"Firefox ESR: the window {base:.0f} screen pixels wide at 100 %, {zoomed:.0f} as zoomed to 200 %, and "
          + ", ".join(f"{width:.0f} after {kind}" for kind, width in found.items()))
    assert zoomed >= 1.8 * base, (base, zoomed)
    for kind, width in found.items():
        assert abs(width - zoomed) <= 0.05 * zoomed, f"{width} after {kind} at 200 % in Firefox, not {zoomed}"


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
                firefox_zoom(x, server.url)
        finally:
            bus.terminate()
            bus.wait()

if __name__ == "__main__":
    tidily(main)
