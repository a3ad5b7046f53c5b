#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition's start-up against its floor, in the same headless Chromium, taking turns: the
time from the page's navigation to the first frame drawn with the game's window on screen and its
faces loaded, against the same page made static: the window the game drew (its 28 buttons and
four texts, in the same faces and style sheets) written into the page, and the page's scripts
left out. Each is timed by the page itself, warm (the first visit of each fills the caches).

    python3 bench/web/startup.py SITE [runs]       SITE: build/web, or any folder --serve serves

Prints the median and the spread (the middle half, and lowest to highest) of each, their ratio, and
where the game's time goes: when each file had arrived, when the module was compiled and running
with the list and the face there, and the rest (the game's start and its first layout). A middle half wider than a fifth of the median says the
machine was busy: take the figure again.
"""
import json
import os
import re
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402
from turns import FEWEST_TURNS, spread, verdict  # noqa: E402

# Run in each page before its own scripts: notes the time of the first frame drawn once the
# window's buttons are on screen and every face the page asked for has arrived.
WATCH = """
let create;
Object.defineProperty(window, "createLexivor", {
    configurable: true,
    get: () => create && ((options) => create(Object.assign({}, options, {
        onRuntimeInitialized: () => performance.mark("lexivor-runtime"),
    }))),
    set: (value) => { create = value; },
});
window.lexivorDrawn = new Promise((done) => {
    const shown = () => document.querySelector(".lexivor-form:not(.lexivor-hidden) button") &&
        document.fonts.status === "loaded";
    const look = () => shown() ? requestAnimationFrame(() => done(performance.now())) : requestAnimationFrame(look);
    requestAnimationFrame(look);
});
"""

FILES = ("Lexivor.js", "Lexivor.wasm", "words.lst", "comic-relief", "LiberationMono")


def drawn(page, url):
    page.navigate(url)
    return page.evaluate("window.lexivorDrawn")


def static_page(site, window):
    """The game's own page with its window as the game drew it and no script."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = re.sub(r"<script[^>]*>.*?</script>\s*", "", html, flags=re.S)
    html = re.sub(r'<meta http-equiv="Content-Security-Policy".*?>', "", html, flags=re.S)
    return html.replace('<div id="lexivor"></div>', window)


def main():
    site = sys.argv[1]
    runs = max(FEWEST_TURNS, int(sys.argv[2]) if len(sys.argv) > 2 else 15)
    with Browser() as browser:
        page = browser.page()
        page.viewport(1024, 768)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        with Server(site) as server:
            drawn(page, server.url)
            window = page.evaluate("document.getElementById('lexivor').outerHTML")
        with Server(site, {"/static.html": static_page(site, window)}) as server:
            game, static = server.url, server.url + "static.html"
            drawn(page, game)
            drawn(page, static)
            times = {"game": [], "static": []}
            arrivals = {name: [] for name in FILES}
            runtime = []
            for _ in range(runs):
                times["game"].append(drawn(page, game))
                ends = page.evaluate("JSON.stringify(performance.getEntriesByType('resource')"
                                     ".map((e) => [e.name, e.responseEnd]))")
                runtime += [page.evaluate("performance.getEntriesByName('lexivor-runtime')[0].startTime")]
                for name in FILES:
                    arrivals[name] += [end for url, end in json.loads(ends) if name in url]
                times["static"].append(drawn(page, static))
    game_ms, static_ms = (statistics.median(times[k]) for k in ("game", "static"))
    print(f"from navigation to the window drawn in its faces, {runs} turns each:")
    print(f"  game         {spread(times['game'])}")
    print(f"  static page  {spread(times['static'])}")
    ratios = [g / s for g, s in zip(times["game"], times["static"])]
    print(f"  ratio        {game_ms / static_ms:.2f} of the medians; turn by turn {spread(ratios, unit='', digits=2)}"
          "   (goal <= 1.25)")
    print("where the game's time goes (median time each file had arrived; a face the system has is not fetched):")
    for name in FILES:
        if arrivals[name]:
            print(f"  {name:<16} {statistics.median(arrivals[name]):.0f} ms")
    ready = statistics.median(runtime)
    print(f"  the module compiled and running, with the list and the face: {ready:.0f} ms")
    print(f"  then the game's start and the first layout until drawn: {game_ms - ready:.0f} ms")
    print(verdict({"the game": times["game"], "the static page": times["static"], "the ratio": ratios}))


if __name__ == "__main__":
    main()
