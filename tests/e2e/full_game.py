#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session, scripted: hits and misses, a win, a loss, Give Up, Next until the list runs
dry, Quit. Run as it is on the instrumented build, and under valgrind with --valgrind."""
import os
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
wrapper = []
if "--valgrind" in sys.argv:
    here = os.path.dirname(os.path.abspath(__file__))
    wrapper = ["valgrind", "--tool=memcheck", "--error-exitcode=99", "--leak-check=full",
               "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
               f"--suppressions={here}/valgrind.supp", "--num-callers=30"]

# Three copies of one word, so the random order of draws does not matter.
with XServer() as x, Game(x, executable, b"cab\ncab\ncab\n", wrapper=wrapper) as game:
    game.keys("x", "c", "a", "b")                      # a miss, then the win
    game.keys("Tab", "Return")                         # Tab from Quit wraps to Next
    game.wait_for_title("Lexivor - Word No. 2", 60)
    game.keys(*"defghijk")                             # eight misses lose the word
    game.keys("Tab", "Return")
    game.wait_for_title("Lexivor - Word No. 3", 60)
    game.keys("c", "Tab", "Return", "Return")          # give up, then Next
    game.wait_for_title("Lexivor - Word No. 4", 60)
    game.keys("q", "Tab", "Return", "Return")          # the dry list: an empty word, given up
    game.wait_for_title("Lexivor - Word No. 5", 60)
    game.keys("Escape")
    code = game.exit_code(120)
    assert code == 0, f"exit code {code}"
