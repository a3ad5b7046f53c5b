#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A blind player hears every outcome: Orca, the screen reader, runs on the accessibility bus and
writes what it would speak to its debug log; after each real key press the expected phrase must
follow the key's echo there. Without words.lst, Orca reads the error box."""
import os
import subprocess
import sys
import tempfile

from xsession import Game, XServer, helper, wait_for

executable = sys.argv[1]


# Orca writes its debug log through a block buffer, so a phrase can sit unwritten for seconds; run
# it with that one file opened line by line, to be read as it speaks.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
log, plain_open = sys.argv[1], builtins.open
def line_buffered(file, mode="r", buffering=-1, *rest, **named):
    return plain_open(file, mode, 1 if file == log else buffering, *rest, **named)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


class Orca:
    def __init__(self, x, folder):
        self.log = os.path.join(folder, "orca.log")
        os.makedirs(os.path.join(folder, "prefs"))
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, self.log,
             "--replace", "-u", os.path.join(folder, "prefs"), f"--debug-file={self.log}"],
            env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read = 0
        self.hear("Screen reader on.")

    def spoken(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as f:
            return [line.split("SPEECH OUTPUT: ", 1)[1] for line in f if "SPEECH OUTPUT: " in line]

    def hear(self, phrase, seconds=20):
        """Waits for the phrase among what was spoken since the last phrase heard."""
        def heard():
            said = self.spoken()
            return next((i + 1 for i in range(self.read, len(said)) if phrase in said[i]), None)
        self.read = wait_for(heard, f"{phrase!r} spoken", seconds, last=lambda: f"heard {self.spoken()[self.read:]}")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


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
        orca = Orca(x, folder)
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
