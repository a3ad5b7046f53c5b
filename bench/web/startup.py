#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition's start-up against its floor, in the same headless Chromium, taking turns: the
time from the page's navigation to the first frame drawn with the game's window on screen, against
a bare page with one button, from the same server, each timed by the page itself.

    python3 bench/web/startup.py build/web [runs]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

BARE = """<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Bare</title>
<link rel="icon" href="data:,"></head><body><button type="button">Quit</button></body></html>"""

# Run in each page before its own scripts: notes the time of the first frame drawn once what is
# looked for is on screen.
WATCH = """
window.lexivorDrawn = new Promise((done) => {
    const shown = () => document.querySelector(".lexivor-form:not(.lexivor-hidden) button, body > button");
    const look = () => shown() ? requestAnimationFrame(() => done(performance.now())) : requestAnimationFrame(look);
    requestAnimationFrame(look);
});
"""


def drawn(page, url):
    page.navigate(url)
    return page.evaluate("window.lexivorDrawn")


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with Server(site, {"/bare.html": BARE}) as server, Browser() as browser:
        page = browser.page()
        page.viewport(1024, 768)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        game, bare = server.url, server.url + "bare.html"
        drawn(page, game)  # the first of each fills the caches
        drawn(page, bare)
        times = {"game": [], "bare": []}
        for _ in range(runs):
            times["game"].append(drawn(page, game))
            times["bare"].append(drawn(page, bare))
    game_ms, bare_ms = (statistics.median(times[k]) for k in ("game", "bare"))
    size = sum(os.path.getsize(os.path.join(site, name)) for name in os.listdir(site))
    print(f"from navigation to the window drawn, median of {runs}: game {game_ms:.0f} ms, bare page with one "
          f"button {bare_ms:.0f} ms, {game_ms / bare_ms:.2f} x; the edition is {size} bytes")


if __name__ == "__main__":
    main()
