# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the screen reader, at its default settings, in the same D-Bus session as the accessibility
bus and the program it reads: it writes every phrase it would speak to its debug log, which a test
reads as a blind player hears it."""
import os
import subprocess
import time

from xsession import wait_for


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


# Orca looks for every Orca of the same user on the machine, and --replace kills them: another
# test's, or a blind user's own. In a PID namespace of its own (as root, or as root of a user
# namespace of its own) it sees none but itself; when unshare ends, everything in there ends too.
OWN_PIDS = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
if os.geteuid() != 0:
    OWN_PIDS[1:1] = ["--user", "--map-root-user"]


class Orca:
    def __init__(self, x, folder):
        self.log = os.path.join(folder, "orca.log")
        os.makedirs(os.path.join(folder, "prefs"))
        self.process = subprocess.Popen(
            OWN_PIDS + ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, self.log,
             "--replace", "-u", os.path.join(folder, "prefs"), f"--debug-file={self.log}"],
            env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read = 0
        # Its first start on a system where it was just installed, as autopkgtest's is, also
        # compiles its Python and fills GTK's caches: on a busy machine that took more than 20 s.
        self.hear("Screen reader on.", seconds=90)

    def spoken(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as f:
            return [line.split("SPEECH OUTPUT: ", 1)[1] for line in f if "SPEECH OUTPUT: " in line]

    def hear(self, phrase, seconds=20):
        """Waits for the phrase, or for any of a tuple of phrases, among what was spoken since the last
        phrase heard."""
        phrases = phrase if isinstance(phrase, tuple) else (phrase,)

        def heard():
            said = self.spoken()
            return next((i + 1 for i in range(self.read, len(said)) if any(p in said[i] for p in phrases)), None)
        self.read = wait_for(heard, f"{phrase!r} spoken", seconds, last=lambda: f"heard {self.spoken()[self.read:]}")

    def settle(self, quiet=3, seconds=60):
        """Waits until Orca has said nothing new for quiet seconds: it has taken in what changed."""
        end = time.monotonic() + seconds
        count, since = len(self.spoken()), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > end:
                raise AssertionError(f"Orca never fell quiet; it said {self.spoken()[count:]}")
            time.sleep(0.2)
            if len(self.spoken()) != count:
                count, since = len(self.spoken()), time.monotonic()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
