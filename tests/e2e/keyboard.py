#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played by real key strokes: Enter right after start-up, letters, Tab, Esc."""
import sys

from xsession import Game, XServer

executable = sys.argv[1]
with XServer() as x:
    with Game(x, executable, b"cab\n") as game:
        game.keys("Return")
        code = game.exit_code()
        assert code == 0, f"Enter right after start-up presses Quit: exit code {code}"

    with Game(x, executable, b"cab\n") as game:
        # Lower case, upper case and Alt: the three presses win the word, and only then does
        # Next start word 2.
        game.keys("c", "shift+a", "alt+b", "shift+Tab", "Return")
        game.wait_for_title("Lexivor - Word No. 2")
        game.keys("Escape")
        code = game.exit_code()
        assert code == 0, f"Esc: exit code {code}"
