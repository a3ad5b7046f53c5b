#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The load of a 1 GiB word list (107 million lines) against its floor, `wc -l` of the same file,
taking turns in one run: each turn starts a fresh process that loads the list as the game does at
start-up (`lexivor_load_time`, which times its own load and reads its peak memory), and times
`wc -l` of the file, the two in alternating order. Both run once first, so that the file is in
the page cache for every turn.

    /usr/bin/python3 bench/load.py build/release [turns]

Prints the median and the spread of each side, of the ratio turn by turn, and of the peak memory
as a share of the file, and says when a spread is too wide to trust.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from turns import FEWEST_TURNS, spread, verdict  # noqa: E402
from wordlists import write_huge_list  # noqa: E402


def load(program, path):
    """What the program says its load took, in ms, and its peak memory beyond its start, in bytes."""
    out = subprocess.run([program, path], check=True, capture_output=True, text=True).stdout
    found = re.match(r"([0-9.]+) ms, [0-9]+ lines, peak ([0-9]+) KiB", out)
    return float(found.group(1)), 1024 * int(found.group(2))


def count_lines(path):
    started = time.perf_counter()
    subprocess.run(["wc", "-l", path], check=True, stdout=subprocess.DEVNULL)
    return 1000 * (time.perf_counter() - started)


def main():
    build = sys.argv[1]
    turns = max(FEWEST_TURNS, int(sys.argv[2]) if len(sys.argv) > 2 else 9)
    program = os.path.join(build, "bench", "lexivor_load_time")
    with tempfile.TemporaryDirectory(prefix="lexivor-1gib-") as work:
        path = os.path.join(work, "words.lst")
        write_huge_list(path)
        size = os.path.getsize(path)
        load(program, path)
        count_lines(path)
        loads, floors, ratios, peaks = [], [], [], []
        for turn in range(turns):
            if turn % 2:
                floor = count_lines(path)
                took, peak = load(program, path)
            else:
                took, peak = load(program, path)
                floor = count_lines(path)
            loads.append(took)
            floors.append(floor)
            ratios.append(took / floor)
            peaks.append(peak / size)
    print(f"1 GiB list, {turns} turns, fresh processes, warm page cache:")
    print(f"  the game's load     {spread(loads)}")
    print(f"  wc -l               {spread(floors)}")
    print(f"  load / wc -l        {spread(ratios, unit='', digits=2)}   (goal <= 1.5)")
    print(f"  peak memory / file  {spread(peaks, unit='', digits=3)}   (goal <= 1.1)")
    print(verdict({"the game's load": loads, "wc -l": floors, "load / wc -l": ratios}))


if __name__ == "__main__":
    main()
