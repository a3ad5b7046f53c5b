#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Without words.lst the error box comes first; once it is closed the window opens unscaled and
plays on, with Give Up taking the first focus."""
import subprocess
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
with XServer(800, 600) as x, Game(x, executable, None) as game:
    box = x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^lexivor$")
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lexivor - Word No"],
                           env=x.env, capture_output=True, text=True).stdout
    assert shown == "", "the window must not show before the error box is closed"
    x.run("xdotool", "windowfocus", "--sync", box)
    x.run("xdotool", "key", "Return")

    game.find_window()
    assert game.title() == "Lexivor - Word No. ", game.title()
    assert game.client_size == (305, 171), f"a failed start is not scaled: {game.client_size}"
    # The first focus is on Give Up, so Enter gives up the empty word and then Next starts word 1.
    game.keys("Return", "Return")
    game.wait_for_title("Lexivor - Word No. 1")
    game.keys("Escape")
    assert game.exit_code() == 0
