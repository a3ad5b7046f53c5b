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
import os
import shutil
import sys
import tempfile

from lexivor_testing.browser import Server, tidily
from lexivor_testing.firefox import Firefox

SITE = sys.argv[1]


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
