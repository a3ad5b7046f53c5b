#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Started where no display can be opened, the game says in one plain line that it needs an X11
or Wayland session and exits with a failure, instead of aborting with the platform's hints."""
import os
import subprocess
import sys
import tempfile

executable = sys.argv[1]
plain = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
with tempfile.TemporaryDirectory() as runtime:
    cases = {
        "no display set": plain,
        "a display that is not there": dict(plain, DISPLAY=":999"),
        "a Wayland socket that is not there": dict(plain, WAYLAND_DISPLAY="lexivor-none", XDG_RUNTIME_DIR=runtime,
                                                   QT_QPA_PLATFORM="wayland"),
    }
    for case, env in cases.items():
        run = subprocess.run([executable], env=env, capture_output=True, text=True, timeout=60)
        assert run.returncode == 1, f"{case}: exit code {run.returncode}, said {run.stderr!r}"
        assert run.stderr == "lexivor: needs an X11 or Wayland session, and could not open one\n", \
            f"{case}: said {run.stderr!r}"
