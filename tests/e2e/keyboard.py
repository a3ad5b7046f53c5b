#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game played by real key strokes: Enter right after start-up, letters, Tab, Esc; and letters on
the keyboard layouts players use. A layout that prints Latin letters keeps them (AZERTY's A is A);
one without them (Russian, Greek, or Russian switched to beside US) guesses by the key's place, as
on a US keyboard."""
import ctypes
import ctypes.util
import subprocess
import sys

from lexivor_testing.xsession import Game
from lexivor_testing.xvfb import XServer

executable = sys.argv[1]

# The keys by their numbers (XKB's), so that each is pressed at its place whatever the layout prints
# on it: on a US keyboard C, A, B; on AZERTY the A is where the US Q is.
C, A, B, Q = "54", "38", "56", "24"

# Layout (with the group it is switched to), then the keys that must win CAB: with a modifier or
# none, each a letter of the word.
LAYOUTS = [
    ("us", 0, ["c", "shift+a", "alt+b"]),
    ("fr", 0, [C, Q, "alt+" + B]),
    ("ru", 0, [C, "shift+" + A, "alt+" + B]),
    ("gr", 0, ["alt+" + C, A, B]),
    ("us,ru", 1, [C, A, "alt+" + B]),
]


class Keyboard:
    """The X server's keyboard state, as XKB keeps it: which of its layouts is switched to."""

    class State(ctypes.Structure):
        _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte), ("rest", ctypes.c_ubyte * 16)]

    USE_CORE_KEYBOARD = 0x100

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(display.encode()))
        assert self.display, f"cannot open {display}"

    def switch_to(self, group):
        """What a player's key for the next layout does: locks the group."""
        self.x11.XkbLockGroup(self.display, self.USE_CORE_KEYBOARD, group)
        self.x11.XSync(self.display, 0)

    def group(self):
        state = Keyboard.State()
        self.x11.XkbGetState(self.display, self.USE_CORE_KEYBOARD, ctypes.byref(state))
        return state.group

    def close(self):
        self.x11.XCloseDisplay(self.display)


with XServer() as x:
    with Game(x, executable, b"cab\n") as game:
        game.keys("Return")
        code = game.exit_code()
        assert code == 0, f"Enter right after start-up presses Quit: exit code {code}"

    keyboard = Keyboard(x.display)
    try:
        for layout, group, keys in LAYOUTS:
            x.run("setxkbmap", "-layout", layout)
            keyboard.switch_to(group)
            with Game(x, executable, b"cab\n") as game:
                # Only a word won makes Shift+Tab reach Next, which starts word 2; before that it
                # reaches Give Up, or stays on Quit while no letter was guessed.
                game.keys(*keys, "shift+Tab", "Return")
                assert keyboard.group() == group, f"{layout}: switched to layout {keyboard.group()}, not {group}"
                try:
                    game.wait_for_title("Lexivor - Word No. 2")
                except (AssertionError, subprocess.CalledProcessError):
                    pressed = "Quit" if game.process.poll() is not None else "Give Up"
                    raise AssertionError(f"{layout}: {' '.join(keys)} did not win CAB; Enter then pressed "
                                         f"{pressed}") from None
                game.keys("Escape")
                code = game.exit_code()
                assert code == 0, f"Esc: exit code {code}"
    finally:
        keyboard.close()
