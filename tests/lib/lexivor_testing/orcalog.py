# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the screen reader, at its default settings, in the same D-Bus session as the accessibility
bus and the program it reads: it writes every phrase it would speak to its debug log, which a test
reads as a blind player hears it.

Orca, as it starts, looks for every other Orca of its user on the machine, and either ends it or
refuses to start. That may be another test's Orca, or the screen reader of the developer running
the tests. So every Orca a test starts runs
through own_pid_namespace(), in a PID namespace of its own with its own /proc, where it sees no
process but its own; and, to prove it every time, beside a stand-in named orca that must outlive
it."""
import os
import shutil
import signal
import subprocess
import time

from .wait import wait_for


def own_pid_namespace(command):
    """The command run in a PID namespace of its own, ended with all it started as soon as the test
    that runs it ends. Root may make one; another user makes it inside a user namespace that maps
    them to themselves (D-Bus still knows them by their own uid)."""
    user = [] if os.geteuid() == 0 else ["--user", "--map-current-user"]
    return ["setpriv", "--pdeathsig", "KILL", "unshare", *user, "--pid", "--fork", "--mount-proc",
            "--kill-child", *command]


def running_with(text):
    """The ids of the processes whose command line holds text (a test's own folder, say)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if text.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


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
    # Its first start on a system where it was just installed, as autopkgtest's is, also compiles
    # its Python and fills GTK's caches: on a busy machine that took more than 20 s.
    def __init__(self, x, folder, seconds=90):
        """Starts Orca and waits for it to say it is on; if it does not, ends it and all it started."""
        self.log = os.path.join(folder, "orca.log")
        self.errors = os.path.join(folder, "orca.err")
        self.read = 0
        os.makedirs(os.path.join(folder, "prefs"))
        # A copy of sleep is a process named orca, of this user, as a player's own Orca is.
        stand_in = os.path.join(folder, "orca")
        shutil.copy(shutil.which("sleep"), stand_in)
        self.stand_in = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", stand_in, "infinity"])
        # Told to take over from no other Orca: one that saw another would refuse to start, not end it.
        with open(self.errors, "wb") as errors:
            self.process = subprocess.Popen(
                own_pid_namespace(["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, self.log,
                                   "-u", os.path.join(folder, "prefs"), f"--debug-file={self.log}"]),
                env=x.env, stdout=errors, stderr=errors)
        try:
            self.hear("Screen reader on.", seconds)
        except AssertionError as e:
            with open(self.errors, errors="replace") as f:
                said = f.read().strip()
            self._end()
            raise AssertionError(f"{e}; Orca wrote {said[-2000:]!r}") from None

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
        self.read = wait_for(heard, f"{phrase!r} spoken", seconds, last=lambda: f"heard {self.spoken()[self.read:]}"
                             + self._ended())

    def settle(self, quiet=3, seconds=60):
        """Waits until Orca has said nothing new for quiet seconds: it has taken in what changed."""
        count, since = len(self.spoken()), time.monotonic()
        first = count

        def quiet_since():
            nonlocal count, since
            if len(self.spoken()) != count:
                count, since = len(self.spoken()), time.monotonic()
            return time.monotonic() - since >= quiet
        wait_for(quiet_since, "quiet from Orca", seconds, every=0.2, last=lambda: f"it said {self.spoken()[first:]}")

    def _ended(self):
        """What ended Orca, or the stand-in, before the test did: an Orca outside any namespace, told to
        take over from every other, ends both (a test of an older tree, say)."""
        said = []
        if self.process.poll() is not None:
            said.append(f"Orca had ended, status {self.process.returncode}")
        if self.stand_in.poll() is not None:
            said.append(f"the stand-in orca had ended, status {self.stand_in.returncode}")
        return "".join("; " + s for s in said)

    def stop(self):
        """Ends Orca, then fails if the stand-in did not outlive it."""
        lost = self._end()
        assert lost is None, (f"the stand-in orca, pid {self.stand_in.pid}, ended while Orca ran ({lost}): "
                              "something ended every process named orca")

    def _end(self):
        """Ends Orca with everything in its namespace, and the stand-in; gives how the stand-in had
        ended, if it had."""
        # The namespace's first process is Orca itself, which takes SIGTERM as its cue to shut down.
        # unshare waits for it and ignores SIGTERM; killed, it kills Orca, and with it the namespace.
        unshare = self.process.pid
        try:
            with open(f"/proc/{unshare}/task/{unshare}/children") as f:
                for child in f.read().split():
                    os.kill(int(child), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        lost = self.stand_in.poll()
        self.stand_in.kill()
        self.stand_in.wait()
        return None if lost is None else f"exit status {lost}"
