#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where a Wayland compositor leaves the title bar to the program, the game's offers no maximise
button. Qt's own title bar would offer one whatever the window says, so the game goes through
XWayland, whose window manager honours the window's fixed size. Weston runs headless with
XWayland, and its screenshot must show its frame over the game with a close button and without a
maximise button (weston's own signs, found pixel for pixel; the game's is the only window)."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

from lexivor_testing.wait import wait_for
from lexivor_testing.xsession import said_in

executable = sys.argv[1]
SIGNS = "/usr/share/weston"


def sign(name):
    """Weston's sign as its opaque pixels: (x, y) -> colour."""
    image = Image.open(os.path.join(SIGNS, f"sign_{name}.png")).convert("RGBA")
    return {(x, y): image.getpixel((x, y))[:3]
            for x in range(image.width) for y in range(image.height) if image.getpixel((x, y))[3] == 255}


def shows(image, pixels):
    """Whether the sign stands anywhere in the image, every opaque pixel of it exactly."""
    width = max(x for x, _ in pixels) + 1
    height = max(y for _, y in pixels) + 1
    at = image.load()
    (x0, y0), first = next(iter(pixels.items()))
    for left in range(image.width - width + 1):
        for top in range(image.height - height + 1):
            if at[left + x0, top + y0] == first and all(
                    at[left + x, top + y] == colour for (x, y), colour in pixels.items()):
                return True
    return False


with tempfile.TemporaryDirectory() as runtime:
    os.chmod(runtime, 0o700)
    log = os.path.join(runtime, "weston.log")
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP")}
    env.update(XDG_RUNTIME_DIR=runtime, XDG_SESSION_TYPE="wayland")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland", "--debug", "--socket=lexivor",
         "--width=800", "--height=600", f"--log={log}"],
        env=env, cwd=runtime, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        display = wait_for(lambda: said_in(log, r"listening on display (:\d+)"), "XWayland display from weston")
        env.update(WAYLAND_DISPLAY="lexivor", DISPLAY=display)

        folder = os.path.join(runtime, "game")
        os.mkdir(folder)
        shutil.copy(executable, folder)
        with open(os.path.join(folder, "words.lst"), "wb") as f:
            f.write(b"cab\n")
        game = subprocess.Popen([os.path.join(folder, os.path.basename(executable))], env=env, cwd=folder)

        def x_window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lexivor - Word No"], env=env,
                                   capture_output=True, text=True).stdout.split()
            return found and found[0]
        wait_for(x_window, "game window through XWayland")
        close, maximize = sign("close"), sign("maximize")

        def screen():
            """A fresh screenshot, once it shows a close button: the game's is the only window."""
            for old in glob.glob(os.path.join(runtime, "wayland-screenshot*.png")):
                os.remove(old)
            subprocess.run(["weston-screenshooter"], env=env, cwd=runtime, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            shots = glob.glob(os.path.join(runtime, "wayland-screenshot*.png"))
            if not shots:
                return None
            with Image.open(shots[0]) as shot:
                image = shot.convert("RGB")
            return image if shows(image, close) else None
        image = wait_for(screen, "close button in weston's frame around the game", every=0.5)
        assert not shows(image, maximize), "the title bar offers maximise"
    finally:
        if game:
            game.kill()
            game.wait()
        weston.terminate()
        weston.wait(10)
