#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window tells the desktop whose it is: its class names the executable, for window rules and
task bars, and it offers icons from 16 to 64 pixels, so none is scaled up at scale 1 or 2."""
import sys

from Xlib import display

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]
with XServer() as x, Game(x, executable, b"cab\n") as game:
    d = display.Display(x.display)
    window = d.create_resource_object("window", int(game.window))
    assert window.get_wm_class() == ("lexivor", "lexivor"), window.get_wm_class()
    icons = window.get_full_property(d.intern_atom("_NET_WM_ICON"), 0).value
    sizes, at = [], 0
    while at < len(icons):  # width, height, then width * height ARGB pixels, for each image
        sizes.append((icons[at], icons[at + 1]))
        at += 2 + icons[at] * icons[at + 1]
    d.close()
    wanted = [(n, n) for n in (16, 24, 32, 48, 64)]
    assert sorted(sizes) == wanted, sizes
    game.keys("Escape")
    assert game.exit_code() == 0
