#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""An installed copy, started through its link in the games folder, finds the word list where it
was installed, shows word 1 and quits with exit code 0. With --word-length N, the first word has N
characters, as a screen reader reads the dashes: the list is the one the test wrote.

    installed_copy.py LINK [--word-length N]
"""
import subprocess
import sys

from lexivor_testing.xsession import Game, helper, wait_until
from lexivor_testing.xvfb import XServer

link = sys.argv[1]
length = int(sys.argv[sys.argv.index("--word-length") + 1]) if "--word-length" in sys.argv else None
with XServer() as x:
    bus = subprocess.Popen([helper("at-spi-bus-launcher"), "--launch-immediately"], env=x.env) if length else None
    try:
        with Game(x, link, Game.INSTALLED, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"} if length else None) as game:
            assert game.title() == "Lexivor - Word No. 1", game.title()
            if length:
                wait_until(lambda seen: ("label", "-" * length) in seen)
            game.keys("Escape")
            code = game.exit_code()
            assert code == 0, f"exit code {code}"
    finally:
        if bus:
            bus.terminate()
            bus.wait()
