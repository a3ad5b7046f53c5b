# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The load of a 1 GiB word list (107 million lines) against its floor, `wc -l` of the same file,
taking turns in one run: each turn starts fresh processes that load the list as the game does at
start-up (`lexivor_load_time`, which times its own load and reads its peak memory), and times
`wc -l` of the file, in alternating order. Both run once first, so that the file is in the page
cache for every turn.

The load is timed twice a turn: once with memory warm (`--warm-memory`: the process takes and
frees as much memory just before), the goal's figure; and once with memory as it comes. On a
virtual machine whose host takes back the memory its guest leaves idle, the second is sometimes
several times the first, while `wc -l`, which holds no copy of the file, never pays for that.

    PYTHONPATH=tests/lib /usr/bin/python3 -m bench.load build/release [turns]

Prints the median and the spread of each, of the ratios turn by turn, and of the peak memory as a
share of the file, and says when a spread is too wide to trust.
"""
import os
import re
import subprocess
import time

from bench.turns import asked, spread, take_turns, verdict
from lexivor_testing.wordlists import huge_list


def load(program, path, *options):
    """What the program says its load took, in ms, and its peak memory beyond its start, in bytes."""
    out = subprocess.run([program, *options, path], check=True, capture_output=True, text=True).stdout
    found = re.match(r"([0-9.]+) ms, [0-9]+ lines, peak ([0-9]+) KiB", out)
    return float(found.group(1)), 1024 * int(found.group(2))


def count_lines(path):
    started = time.perf_counter()
    subprocess.run(["wc", "-l", path], check=True, stdout=subprocess.DEVNULL)
    return 1000 * (time.perf_counter() - started)


def main():
    build, turns = asked(9)
    program = os.path.join(build, "bench", "lexivor_load_time")
    with huge_list() as path:
        size = os.path.getsize(path)
        load(program, path, "--warm-memory")
        count_lines(path)
        cold, peaks = [], []

        def loads():
            took, peak = load(program, path, "--warm-memory")
            peaks.append(peak / size)
            cold.append(load(program, path)[0])
            return took

        warm, floors = take_turns(loads, lambda: count_lines(path), turns)
    warm_ratios = [a / b for a, b in zip(warm, floors)]
    print(f"1 GiB list, {turns} turns, fresh processes, warm page cache:")
    print(f"  the game's load, memory warm      {spread(warm)}")
    print(f"  wc -l                             {spread(floors)}")
    print(f"  load / wc -l, turn by turn        {spread(warm_ratios, unit='', digits=2)}   (goal <= 1.5)")
    print(f"  peak memory / file                {spread(peaks, unit='', digits=3)}   (goal <= 1.1)")
    print(f"  the load, memory as it comes      {spread(cold)}")
    print(f"    / wc -l, turn by turn           {spread([a / b for a, b in zip(cold, floors)], unit='', digits=2)}")
    print(verdict({"the game's load": warm, "wc -l": floors, "load / wc -l": warm_ratios}))


if __name__ == "__main__":
    main()
