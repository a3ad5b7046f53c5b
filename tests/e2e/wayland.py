#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game runs natively on Wayland: under weston its window maps with the game's app id, takes
the keyboard, and Esc ends the game with exit code 0. Weston runs nested in Xvfb, since that is
the backend that has a keyboard for xdotool to type on."""
import os
import re
import subprocess
import sys
import tempfile

from lexivor_testing.wait import wait_for
from lexivor_testing.xsession import Game, said_in
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]


def write_words(path):
    with open(path, "wb") as f:
        f.write(b"cab\n")


with XServer(1024, 768) as x, tempfile.TemporaryDirectory() as runtime:
    os.chmod(runtime, 0o700)
    log = os.path.join(runtime, "weston.log")
    compositor = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--use-pixman", "--socket=lexivor",
         "--width=800", "--height=600", f"--log={log}"],
        env=dict(x.env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        output_window = wait_for(lambda: said_in(log, r"window id (\d+)"), "weston output window")
        # Weston's window takes the X focus first: taken later, weston would move the keyboard off
        # the game and back, and a key could arrive while the game is not yet active again.
        x.run("xdotool", "windowfocus", "--sync", output_window)
        protocol = os.path.join(runtime, "wayland.log")
        wayland = {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": "lexivor", "QT_QPA_PLATFORM": "wayland",
                   "WAYLAND_DEBUG": "1",
                   "LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(__file__), "lsan-wayland.supp"),
                   "ASAN_OPTIONS": "fast_unwind_on_malloc=0"}
        with open(protocol, "w") as stderr, Game(x, executable, write_words, wayland, stderr=stderr) as game:
            def said():
                with open(protocol) as f:
                    return f.read()
            wait_for(lambda: 'set_app_id("org.lexivor.lexivor")' in said(), "app id")
            # Mapped, given the keyboard, then told it is active. libwayland names objects as
            # wl_keyboard@N up to 1.22 and as wl_keyboard#N from 1.23 on.
            wait_for(lambda: re.search(r"wl_keyboard[@#]\d+\.enter\([\s\S]*ack_configure", said()), "activation")
            x.run("xdotool", "key", "Escape")
            assert game.exit_code() == 0
    finally:
        compositor.terminate()
        compositor.wait(10)
