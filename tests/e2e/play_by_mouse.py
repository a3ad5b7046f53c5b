#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one word by real mouse clicks in a real X server and ends through the close box."""
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
with XServer() as x, Game(x, executable, b"cab\n") as game:
    assert game.title() == "Lexivor - Word No. 1", game.title()
    assert game.client_size == (305, 171), game.client_size
    for letter in "CAB":
        game.click_letter(letter)
    # Next is only enabled once the word is over: its press starts word 2 from the now dry list.
    game.click(184 + 52, 107 + 12)
    game.wait_for_title("Lexivor - Word No. 2")
    game.close_box()
    code = game.exit_code()
    assert code == 0, f"exit code {code}"
