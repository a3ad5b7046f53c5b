#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Whatever lies at words.lst, the game either plays or says it cannot open the file and then
opens; it never hangs, spins or crashes, and it ends with exit code 0."""
import os
import random
import subprocess
import sys
import time

from lexivor_testing.wordlists import write_huge_list
from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]


def write(data):
    def make(path):
        with open(path, "wb") as f:
            f.write(data)
    return make


CASES = [  # name, how to make words.lst, whether it can be read
    ("missing", lambda path: None, False),
    ("directory", os.mkdir, False),
    ("fifo with no writer", os.mkfifo, False),
    ("character device", lambda path: os.symlink("/dev/zero", path), False),
    ("dangling link", lambda path: os.symlink(path + ".gone", path), False),
    ("link loop", lambda path: os.symlink(path, path), False),
    ("empty", write(b""), True),
    ("lone NUL", write(b"\0"), True),
    ("UTF-16 with byte-order mark", write("word\r\nlist\r\n".encode("utf-16")), True),
    ("random bytes", write(random.Random(6).randbytes(1 << 16)), True),
    ("one line of 1 MiB", write(b"x" * (1 << 20)), True),
    ("one line of 40,000 letters", write(b"b" * 40000), True),
    ("1 GiB list", write_huge_list, True),
]

with XServer() as x:
    for name, make, readable in CASES:
        started = time.monotonic()
        with Game(x, executable, make) as game:
            if not readable:
                box = x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^lexivor$")
                x.run("xdotool", "windowfocus", "--sync", box)
                x.run("xdotool", "key", "Return")
            game.find_window()
            expected = "Lexivor - Word No. 1" if readable else "Lexivor - Word No. "
            assert game.title() == expected, f"{name}: {game.title()!r}"
            print(f"{name}: window after {time.monotonic() - started:.2f} s")
            game.keys("b", "e", "a", "Escape")   # play a little, then quit
            code = game.exit_code(60)
            assert code == 0, f"{name}: exit code {code}"
