# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition's start-up against its floor, in the same headless Chromium, taking turns: the
game's page against the same page made static: the window the game drew (its 28 buttons and four
texts, in the same faces and style sheets) written into the page, and the page's scripts left out.
Both are served as scripts/web.sh --serve serves them (scripts/serve.py: every file revalidated at
each use), so that both take the same way through the service worker whatever the age of the files;
each is timed by the page itself, warm (the first visits fill the caches).

    PYTHONPATH=tests/lib python3 -m bench.web.startup SITE [runs]

SITE: build/web, or any folder --serve serves.

Two figures for each, with the median and the spread (the middle half, and lowest to highest) and
their ratio:
- drawn: from the navigation to the frame after the first one that shows the window in its faces,
  as a player sees it. A page draws about one frame in 16.7 ms, so this is rounded up to a frame:
  a window ready a moment after a frame shows one frame later. How many turns showed it in the
  page's very first frame is said too.
- in place: from the navigation to the moment the window's buttons are in the page and every face
  it asked for has arrived, not rounded to frames: the pages' own work.
Then where the game's time goes: when its page was parsed and its scripts had run, when each file
had arrived, when the module was running with the list and the face, and the rest (the game's
start). A middle half wider than a fifth of the median says the machine was busy: take the figure
again.
"""
import json
import os
import re
import shutil
import statistics
import tempfile
import threading

from bench.turns import asked, spread, take_turns, verdict
from lexivor_testing.browser import Browser
from scripts import serve

# Run in each page before its own scripts. Notes when the window is in place (its buttons in the
# page, every face arrived), the frame in which a frame first finds it so, and the time of the
# frame after that one, by which the window has been drawn.
WATCH = """
let create;
Object.defineProperty(window, "createLexivor", {
    configurable: true,
    get: () => create && ((options) => create(Object.assign({}, options, {
        onRuntimeInitialized: () => performance.mark("lexivor-runtime"),
    }))),
    set: (value) => { create = value; },
});
window.lexivorTimes = new Promise((done) => {
    const shown = () => document.querySelector(".lexivor-form:not(.lexivor-hidden) button") &&
        document.fonts.status === "loaded";
    let inPlace = 0, frames = 0;
    const note = () => { if (!inPlace && shown()) inPlace = performance.now(); };
    new MutationObserver(note).observe(document, { subtree: true, childList: true, attributes: true });
    document.fonts.addEventListener("loadingdone", note);
    const look = () => {
        ++frames;
        if (!shown()) {
            requestAnimationFrame(look);
            return;
        }
        note();
        requestAnimationFrame(() => done({ drawn: performance.now(), inPlace, frame: frames }));
    };
    requestAnimationFrame(look);
});
"""

FILES = ("page.js", "Lexivor.js", "Lexivor.wasm", "words.lst", "comic-relief", "lexivor-word")


def visit(page, url):
    page.navigate(url)
    return page.evaluate("window.lexivorTimes")


def static_page(site, window):
    """The game's own page with its window as the game drew it and no script."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = re.sub(r"<script[^>]*>.*?</script>\s*", "", html, flags=re.S)
    html = re.sub(r'<meta http-equiv="Content-Security-Policy".*?>', "", html, flags=re.S)
    return html.replace('<div id="lexivor"></div>', window)


# What the game's page says of its own start, after a visit.
PARTS = """JSON.stringify({
    files: performance.getEntriesByType("resource").map((e) => [e.name, e.responseEnd]),
    parsed: performance.getEntriesByType("navigation")[0].domInteractive,
    scripts: performance.getEntriesByType("navigation")[0].domContentLoadedEventStart,
    running: performance.getEntriesByName("lexivor-runtime")[0].startTime,
})"""


def figures(name, values, unit=" ms", digits=0):
    print(f"  {name:<12} {spread(values, unit=unit, digits=digits)}")


def main():
    site, runs = asked(15)
    folder = tempfile.mkdtemp(prefix="lexivor-startup-")
    shutil.copytree(site, folder, dirs_exist_ok=True)
    httpd = serve.server(folder)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    game_url = f"http://127.0.0.1:{httpd.server_address[1]}/"
    parts = []
    try:
        with Browser() as browser:
            page = browser.page()
            page.viewport(1024, 768)
            page.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
            visit(page, game_url)
            window = page.evaluate("document.getElementById('lexivor').outerHTML")
            with open(os.path.join(folder, "static.html"), "w", encoding="utf-8") as f:
                f.write(static_page(site, window))
            static_url = game_url + "static.html"
            for _ in range(2):
                visit(page, game_url)
                visit(page, static_url)

            def game():
                times = visit(page, game_url)
                parts.append(json.loads(page.evaluate(PARTS)))
                return times

            games, statics = take_turns(game, lambda: visit(page, static_url), runs)
    finally:
        httpd.shutdown()
        httpd.server_close()
        shutil.rmtree(folder, ignore_errors=True)

    series = {}
    for title, key in (("drawn: from navigation to the frame after the one that first shows the window in its "
                        "faces", "drawn"),
                       ("in place: from navigation to the window's buttons in the page with its faces, not "
                        "rounded to frames", "inPlace")):
        game_ms, static_ms = [t[key] for t in games], [t[key] for t in statics]
        ratios = [g / s for g, s in zip(game_ms, static_ms)]
        print(f"{title}, {runs} turns each:")
        figures("game", game_ms)
        figures("static page", static_ms)
        print(f"  {'ratio':<12} {statistics.median(game_ms) / statistics.median(static_ms):.2f} of the medians; "
              f"turn by turn {spread(ratios, unit='', digits=2)}" + ("   (goal <= 1.25)" if key == "drawn" else ""))
        if key == "drawn":
            first = [sum(t["frame"] == 1 for t in side) for side in (games, statics)]
            print(f"  the window in the page's first frame: the game in {first[0]} of {runs} turns, "
                  f"the static page in {first[1]}")
        series[f"the game ({key})"], series[f"the static page ({key})"] = game_ms, static_ms
        series[f"the ratio ({key})"] = ratios

    print("where the game's time goes (medians; a face the system has is not fetched):")
    print(f"  its page parsed {statistics.median(p['parsed'] for p in parts):.0f} ms, its scripts run "
          f"{statistics.median(p['scripts'] for p in parts):.0f} ms")
    arrived = ", ".join(f"{name} {statistics.median(ends):.0f}" for name in FILES
                        if (ends := [end for p in parts for url, end in p["files"] if name in url]))
    print(f"  each file there: {arrived} ms")
    running = statistics.median(p["running"] for p in parts)
    print(f"  the module compiled and running, with the list and the face: {running:.0f} ms")
    print(f"  then the game's start until the window is in place: "
          f"{statistics.median(t['inPlace'] for t in games) - running:.0f} ms")
    print(verdict(series))


if __name__ == "__main__":
    main()
