# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Waiting for something to happen, the one way every test waits."""
import time


def wait_for(condition, what, seconds=30, every=0.1, last=None, ignoring=(), process=None, required=True):
    """Polls condition until it gives something true and returns that, or fails naming what never
    came, and what last() says was there instead. The limit is generous: it is only reached when
    something is wrong. An exception of a kind in ignoring counts as not yet; once the process
    given (the one that was to answer) has ended, waiting longer is no use. Not required, it gives
    None at the limit in place of failing."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = condition()
        except ignoring:
            result = None
        if result:
            return result
        ended = process is not None and process.poll() is not None
        if ended or time.monotonic() > deadline:
            if not required:
                return None
            because = f"as {process.args[0]} ended with status {process.returncode}" if ended else f"after {seconds} s"
            raise AssertionError(f"no {what} {because}" + (f"; {last()}" if last else ""))
        time.sleep(every)
