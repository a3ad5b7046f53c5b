#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A screen reader sees every label and button with its text as shown and its states."""
import subprocess
import sys

from xsession import Game, XServer, helper, wait_for

executable = sys.argv[1]


def controls():
    """(kind, name) -> states of the game's labels and push buttons, as AT-SPI reports them."""
    import pyatspi
    # By AT-SPI's constants: the names it gives roles change between its versions.
    kinds = {pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_PUSH_BUTTON: "button"}
    desktop = pyatspi.Registry.getDesktop(0)
    found = {}
    for app in desktop:
        if app is None or app.name != "lexivor":
            continue

        def walk(node):
            for child in node:
                if child is None:
                    continue
                kind = kinds.get(child.getRole())
                if kind:
                    states = child.getState()
                    found[(kind, child.name)] = {
                        "enabled": states.contains(pyatspi.STATE_SENSITIVE),
                        "showing": states.contains(pyatspi.STATE_SHOWING),
                    }
                walk(child)

        walk(app)
    return found


def wait_until(condition):
    """The controls, once they are as the condition wants them."""
    seen = {}

    def check():
        nonlocal seen
        seen = controls()
        return condition(seen) and seen
    return wait_for(check, "controls as expected", 15, every=0.2, last=lambda: f"saw {sorted(seen.items())}")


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
