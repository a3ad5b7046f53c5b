#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen reader sees every label and button with its text as shown and its states."""
import subprocess
import sys

from lexivor_testing.xsession import Game, helper, wait_until
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]


with XServer() as x:
    bus = subprocess.Popen([helper("at-spi-bus-launcher"), "--launch-immediately"], env=x.env)
    try:
        with Game(x, executable, b"cab\n", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as game:
            seen = wait_until(lambda c: ("label", "---") in c)
            for text in ("Turns Left : 8", "Score : 0", "Statistics"):
                assert ("label", text) in seen, text
            assert not seen[("button", "Give Up")]["enabled"]
            assert seen[("button", "Quit")]["enabled"]
            for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
                assert seen[("button", letter)] == {"enabled": True, "showing": True}, letter

            game.click_letter("A")
            seen = wait_until(lambda c: ("label", "-A-") in c and ("label", "Score : 5") in c)
            assert seen[("button", "Give Up")]["enabled"]
            assert not seen.get(("button", "A"), {"showing": False})["showing"]
            game.close_box()
            assert game.exit_code() == 0
    finally:
        bus.terminate()
        bus.wait()
