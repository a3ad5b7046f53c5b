#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The X server as the shell scripts start it (python3 -m lexivor_testing.xvfb -- COMMAND, which
every Windows test runs through): the command runs on an X server of its own at the size asked,
the run ends as the command did, by a signal too (or a failing test would pass), and the server
ends with it (or every run would leave one behind)."""
import ctypes
import os
import signal
import subprocess
import sys

# What the run leaves running becomes this process's child, to be found.
ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER


def run(*command):
    return subprocess.run([sys.executable, "-m", "lexivor_testing.xvfb", "--screen", "320x200", "--", *command],
                          capture_output=True, text=True)


def left():
    """The commands of the live processes that the runs left, which are then ended."""
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as f:
                state, parent = f.read().rsplit(")", 1)[1].split()[:2]
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if int(parent) == os.getpid() and state != "Z":
            found.append(command)
            os.kill(int(entry), signal.SIGKILL)
    return found


shown = run("sh", "-c", 'echo "$DISPLAY"; xdpyinfo | grep dimensions; exit 3')
assert shown.returncode == 3, shown
assert shown.stdout.startswith(":") and "320x200 pixels" in shown.stdout, shown.stdout
stopped = run("sh", "-c", "kill -TERM $$")
assert stopped.returncode == 128 + 15, stopped
outlived = left()
assert not outlived, f"outlived the command: {outlived}"
print("the command on a 320x200 X server of its own; its exit status and its signal passed on; no server left")
