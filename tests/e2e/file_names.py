#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""File names are UTF-8 bytes: the error box that a missing word list raises is titled with the
executable's name as the player reads it, whatever folder the game lies in."""
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
names = [
    ("\u00c9COLE.BIN", "\u00c9cole"),
    ("ZO\u00cb", "Zo\u00eb"),
    ("WORDGAME.EXE", "Wordgame"),
]
with XServer() as x:
    for name, title in names:
        with Game(x, executable, None, name=name, folder="zo\u00eb") as game:
            box = x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$")
            x.run("xdotool", "windowfocus", "--sync", box)
            x.run("xdotool", "key", "Return")
            game.find_window()
            game.keys("Escape")
            assert game.exit_code() == 0, name
