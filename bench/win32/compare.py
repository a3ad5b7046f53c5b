#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows edition's figures, each set against its floor on the same platform, in the same run,
under the same wine, taking turns:

- start-up: from starting `wine Lexivor.exe` (the bundled list beside it) to its window mapped,
  against a bare Win32 window of the same size with the game's native controls in their places;
- loading a 1 GiB list (107 million lines) as the game does, against reading the same file with
  ReadFile into fresh memory, each timed by the program itself.

Run it in an X server and wine prefix of its own, after scripts/windows.sh:

    tests/win32/wine-run.sh --host /usr/bin/python3 bench/win32/compare.py build/windows [runs]

with LEXIVOR_WINE_ROOT=build/windows/bench/wine set.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from wordlists import write_huge_list  # noqa: E402
from Xlib import X, display  # noqa: E402


def start_up(command, cwd):
    """Seconds from starting the program to its window (more than a pixel) mapped; then Esc ends it."""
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
    return mapped - started


def load_ms(command):
    """What the program says a load took. Its output goes through a file: wine's own background
    processes would hold a pipe open."""
    with tempfile.TemporaryFile("w+") as out:
        subprocess.run(command, check=True, stdout=out, stderr=subprocess.DEVNULL)
        out.seek(0)
        return float(re.match(r"([0-9.]+) ms", out.read()).group(1))


def main():
    windows = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    # One wine server for the whole run, so that each start finds the same warm state.
    subprocess.run(["wineserver", "-p"], check=True)
    subprocess.run(["wine", "cmd", "/c", "exit"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = ["wine", os.path.abspath(os.path.join(windows, "Lexivor.exe"))]
    bare = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_bare_window.exe"))]
    times = {"game": [], "bare": []}
    start_up(game, windows)  # the first start of each fills the caches
    start_up(bare, windows)
    for _ in range(runs):
        times["game"].append(start_up(game, windows))
        times["bare"].append(start_up(bare, windows))
    game_ms, bare_ms = (1000 * statistics.median(times[k]) for k in ("game", "bare"))
    print(f"start-up under wine, median of {runs}: game {game_ms:.0f} ms, bare window with its controls "
          f"{bare_ms:.0f} ms, {game_ms / bare_ms:.2f} x")

    with tempfile.TemporaryDirectory(prefix="lexivor-1gib-") as work:
        path = os.path.join(work, "words.lst")
        write_huge_list(path)
        windows_path = "Z:" + path.replace("/", "\\")
        load = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_load_time.exe")), windows_path]
        read = ["wine", os.path.abspath(os.path.join(windows, "bench", "lexivor_read_floor.exe")), windows_path]
        loads = {"load": [], "read": []}
        load_ms(load)
        load_ms(read)
        for _ in range(max(3, runs // 3)):
            loads["load"].append(load_ms(load))
            loads["read"].append(load_ms(read))
        load_median, read_median = (statistics.median(loads[k]) for k in ("load", "read"))
        print(f"1 GiB list under wine, median of {len(loads['load'])}: the game's load {load_median:.0f} ms, "
              f"ReadFile into fresh memory {read_median:.0f} ms, {load_median / read_median:.2f} x")
    subprocess.run(["wineserver", "-k"])


if __name__ == "__main__":
    main()
