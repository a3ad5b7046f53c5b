#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The X server reports the scaled client area on screens of other widths."""
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
for width, height, client in ((640, 480, (305, 171)), (800, 600, (381, 214)), (1024, 768, (488, 274))):
    with XServer(width, height) as x, Game(x, executable, b"cab\n") as game:
        assert game.client_size == client, f"{width}: {game.client_size}"
        game.close_box()
        assert game.exit_code() == 0
