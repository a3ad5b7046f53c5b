# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows edition's figures, each set against its floor on the same platform, in the same run,
under the same wine, taking turns:

- start-up: from starting `wine Lexivor.exe` (the bundled list beside it) to its window mapped,
  against a bare Win32 window of the same size with the game's native controls in their places;
- loading a 1 GiB list (107 million lines) as the game does, against reading the same file with
  ReadFile into fresh memory, each timed by the program itself.

Each side runs once first, so that the caches are warm for both. Prints the median and the spread
of each side, of their ratio turn by turn, and of the load's peak memory as a share of the file,
and says when a spread is too wide to trust. Run it in an X server and wine prefix of its own,
after scripts/windows.sh:

    tests/windows/wine-run.sh --host /usr/bin/python3 -m bench.windows.compare build/windows [turns] [--load-only]

from the source tree's top, with PYTHONPATH=tests/lib and LEXIVOR_WINE_ROOT=build/windows/bench/wine set.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

from bench.turns import asked, spread, take_turns, verdict
from lexivor_testing.wordlists import huge_list


def start_up(command, cwd):
    """Milliseconds from starting the program to its window (more than a pixel) mapped; then Esc ends it."""
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        event = d.next_event()
        if event.type == X.MapNotify:
            geometry = event.window.get_geometry()
            if geometry.width > 1 and geometry.height > 1:
                mapped = time.monotonic()
                window = event.window.id
                break
    d.close()
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window), "key", "Escape"], check=True)
    assert process.wait(60) == 0, command
    return 1000 * (mapped - started)


def said(command):
    """What the program prints. Its output goes through a file: wine's own background processes
    would hold a pipe open."""
    with tempfile.TemporaryFile("w+") as out:
        subprocess.run(command, check=True, stdout=out, stderr=subprocess.DEVNULL)
        out.seek(0)
        return out.read()


def report(title, names, firsts, seconds, goal):
    print(title)
    print(f"  {names[0]:34} {spread(firsts)}")
    print(f"  {names[1]:34} {spread(seconds)}")
    ratios = [a / b for a, b in zip(firsts, seconds)]
    print(f"  {'ratio, turn by turn':34} {spread(ratios, unit='', digits=2)}" + (f"   (goal <= {goal})" if goal else ""))
    return {names[0]: firsts, names[1]: seconds, f"{names[0]} / {names[1]}": ratios}


def main():
    windows, turns = asked(9)
    series = {}
    # One wine server for the whole run, so that each start finds the same warm state.
    subprocess.run(["wineserver", "-p"], check=True)
    subprocess.run(["wine", "cmd", "/c", "exit"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if "--load-only" not in sys.argv:
        game = ["wine", os.path.abspath(os.path.join(windows, "Lexivor.exe"))]
        bare = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_bare_window.exe"))]
        start_up(game, windows)
        start_up(bare, windows)
        games, bares = take_turns(lambda: start_up(game, windows), lambda: start_up(bare, windows), turns)
        series |= report(f"start-up under wine, {turns} turns:", ("the game", "bare window with its controls"),
                         games, bares, None)

    with huge_list() as path:
        size = os.path.getsize(path)
        windows_path = "Z:" + path.replace("/", "\\")
        load = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_load_time.exe")), windows_path]
        read = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_read_floor.exe")), windows_path]
        peaks = []

        def game_load():
            found = re.match(r"([0-9.]+) ms, [0-9]+ lines, peak ([0-9]+) KiB", said(load))
            peaks.append(1024 * int(found.group(2)) / size)
            return float(found.group(1))

        def floor_read():
            return float(re.match(r"([0-9.]+) ms", said(read)).group(1))

        game_load()
        floor_read()
        peaks.clear()
        loads, reads = take_turns(game_load, floor_read, turns)
        series |= report(f"1 GiB list under wine, {turns} turns:", ("the game's load", "ReadFile into fresh memory"),
                         loads, reads, 1.2)
        print(f"  {'peak memory / file':34} {spread(peaks, unit='', digits=3)}   (goal <= 1.1)")
    subprocess.run(["wineserver", "-k"])
    print(verdict(series))


if __name__ == "__main__":
    main()
