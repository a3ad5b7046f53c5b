#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""An installed copy, started through its link in the games folder, finds the word list in its
private folder, shows word 1 and quits with exit code 0."""
import sys

from xsession import Game, XServer

link = sys.argv[1]
with XServer() as x, Game(x, link, Game.INSTALLED) as game:
    assert game.title() == "Lexivor - Word No. 1", game.title()
    game.keys("Escape")
    code = game.exit_code()
    assert code == 0, f"exit code {code}"
