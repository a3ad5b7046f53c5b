#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A blind player hears every outcome: Orca, the screen reader, runs on the accessibility bus and
writes what it would speak to its debug log; after each real key press the expected phrase must
follow the key's echo there. Without words.lst, Orca reads the error box. Orca runs in a PID
namespace of its own, beside a stand-in named orca that it must neither kill nor be stopped by, and
leaves no process behind, also when it never started."""
import os
import subprocess
import sys
import tempfile

from lexivor_testing.orcalog import Orca, running_with
from lexivor_testing.wait import wait_for
from lexivor_testing.xsession import Game, helper
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]


# Each key, the echo Orca gives it, then what the game tells the player.
SCRIPT = [
    ("x", "x", "X missed. Turns left 7. Score -10."),
    ("c", "c", "C, blank, blank. Turns left 7. Score -5."),
    ("a", "a", "C, A, blank. Turns left 7. Score 0."),
    ("b", "b", "CAB solved. Score 120."),
    ("Tab", "Next", None),
    ("Return", "return", "Word No. 2. 3 characters. Turns left 8."),
    ("c", "c", "C, blank, blank. Turns left 8. Score 125."),
    ("Tab", "Give Up", None),
    ("Return", "return", "The word was CAB. Score 120."),
]

with XServer() as x, tempfile.TemporaryDirectory() as folder:
    bus = subprocess.Popen([helper("at-spi-bus-launcher"), "--launch-immediately"], env=x.env)
    orca = None
    try:
        # Not given the time to say it is on, Orca is ended with all it started.
        early = os.path.join(folder, "early")
        os.mkdir(early)
        try:
            Orca(x, early, seconds=0).stop()
            raise AssertionError("Orca was on at once")
        except AssertionError as e:
            assert "'Screen reader on.' spoken" in str(e), e
        wait_for(lambda: not running_with(early), "end of the Orca that never started", 10,
                 last=lambda: f"left: {running_with(early)}")

        orca = Orca(x, os.path.join(folder, "reading"))
        leaks = {"LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(__file__), "lsan-screen-reader.supp")}
        with Game(x, executable, b"cab\ncab\n", leaks) as game:
            x.run("xdotool", "windowfocus", "--sync", game.window)
            orca.hear("Lexivor - Word No. 1")
            for key, echo, outcome in SCRIPT:
                x.run("xdotool", "key", key)
                orca.hear(echo)
                if outcome:
                    orca.hear(outcome)
            x.run("xdotool", "key", "Escape")
            assert game.exit_code() == 0

        with Game(x, executable, None, leaks) as game:
            box = x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^lexivor$")
            orca.hear("Cannot open file ")
            x.run("xdotool", "windowfocus", "--sync", box)
            x.run("xdotool", "key", "Return")
            game.find_window()
            game.keys("Escape")
            assert game.exit_code() == 0
    finally:
        if orca:
            orca.stop()
        bus.terminate()
        bus.wait()
    wait_for(lambda: not running_with(folder), "end of every process Orca started", 10,
             last=lambda: f"left: {running_with(folder)}")
