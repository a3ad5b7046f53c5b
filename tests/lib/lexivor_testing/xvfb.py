# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Xvfb, the one way the tests start an X server: from Python as XServer, from a shell script as

    PYTHONPATH=tests/lib python3 -m lexivor_testing.xvfb [--screen WIDTHxHEIGHT] -- COMMAND [ARGUMENTS...]

which runs the command with DISPLAY set to an X server of its own, ends that server once the
command has ended, and exits as the command did.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile


class XServer:
    """Xvfb on a display number it picks itself, so that tests running side by side never share
    one; ended on exit."""

    def __init__(self, width=640, height=480):
        self.size = f"{width}x{height}x24"

    def __enter__(self):
        number, log = self._start()
        if not number:
            self.process.wait(10)
            raise AssertionError(f"Xvfb did not start: {log}")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        return self

    def _start(self):
        read_end, write_end = os.pipe()
        with tempfile.TemporaryFile("w+") as log:
            # No reset when the last client leaves: the accessibility bus launcher (and wine) connect
            # and leave, and a connection made during the reset that follows would be refused.
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size, "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            log.seek(0)
            return number, log.read()

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(10)

    def run(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True, text=True).stdout.rstrip("\n")


def main():
    parser = argparse.ArgumentParser(description="Runs a command on an X server of its own.")
    parser.add_argument("--screen", default="640x480", help="WIDTHxHEIGHT in pixels")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command")
    width, height = options.screen.split("x")
    with XServer(int(width), int(height)) as x:
        process = subprocess.Popen(command, env=x.env)
        # Stopped, it stops the command first, which then ends as it would without this wrapper.
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(number, lambda received, _: process.send_signal(received))
        status = process.wait()
    # As a shell says a command ended by a signal.
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
