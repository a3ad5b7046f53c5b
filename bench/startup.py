# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up cost of the game against the toolkit's floor, measured side by side in one run.

    PYTHONPATH=tests/lib dbus-run-session -- /usr/bin/python3 -m bench.startup build/release [runs]

Each run starts a program in Xvfb and takes the time from just before exec to the X server's
MapNotify for its window, then closes it as the close box would and reads its peak resident
memory. The programs take turns: the game with the bundled list, a bare Qt 6 Widgets window with
one button built in the same tree, and the game with a generated 1 GiB list; the time the 1 GiB
list adds is set against `wc -l` reading the same file, timed in the same run.
"""
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display, protocol

from bench.turns import FEWEST_TURNS, asked, spread, verdict
from lexivor_testing.wordlists import write_huge_list
from lexivor_testing.xvfb import XServer


def measure(x, command):
    d = display.Display(x.display)
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    env = dict(x.env, QT_QPA_PLATFORM="xcb")
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stderr=subprocess.DEVNULL)
    window = None
    while window is None:
        event = d.next_event()
        if event.type == X.MapNotify and not event.override:
            mapped = time.monotonic()
            window = event.window
    protocols = d.intern_atom("WM_PROTOCOLS")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols,
        data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])), event_mask=X.NoEventMask)
    d.sync()
    d.close()
    _, status, usage = os.wait4(process.pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, command
    return mapped - started, usage.ru_maxrss / 1024


def main():
    build, runs = asked(15)
    work = tempfile.mkdtemp(prefix="lexivor-startup-")
    try:
        shutil.copy(os.path.join(build, "lexivor"), work)
        write_huge_list(os.path.join(work, "words.lst"))
        programs = {
            "lexivor, bundled list": [os.path.join(build, "lexivor")],
            "bare Qt window": [os.path.join(build, "bench", "lexivor_bare_window")],
            "lexivor, 1 GiB list": [os.path.join(work, "lexivor")],
        }
        results = {name: [] for name in programs}
        count_lines = []  # wc -l of the same 1 GiB list, the least any reading of it costs
        with XServer() as x:
            for name, command in programs.items():
                measure(x, command)  # warm the caches once
            for _ in range(runs):
                for name, command in programs.items():
                    if name.endswith("1 GiB list") and len(results[name]) >= FEWEST_TURNS:
                        continue
                    results[name].append(measure(x, command))
                if len(count_lines) < FEWEST_TURNS:
                    started = time.monotonic()
                    subprocess.run(["wc", "-l", os.path.join(work, "words.lst")], check=True, capture_output=True)
                    count_lines.append(time.monotonic() - started)
    finally:
        shutil.rmtree(work)

    def median(name, i):
        return statistics.median(r[i] for r in results[name])

    times = {name: [1000 * r[0] for r in results[name]] for name in programs}
    print("from exec to the window mapped, and the peak resident memory (median):")
    for name in programs:
        print(f"  {name:24} {spread(times[name])}; {median(name, 1):.1f} MiB")
    print(f"  {'wc -l of the 1 GiB list':24} {spread([1000 * t for t in count_lines])}")
    game, bare = "lexivor, bundled list", "bare Qt window"
    print(f"\nlexivor / bare window: time {median(game, 0) / median(bare, 0):.3f} (goal <= 1.1), "
          f"memory {median(game, 1) / median(bare, 1):.3f} (goal <= 1.15)")
    extra = median("lexivor, 1 GiB list", 0) - median(game, 0)
    wc = statistics.median(count_lines)
    print(f"1 GiB list: {1000 * extra:.1f} ms more to the window, wc -l {1000 * wc:.1f} ms: "
          f"{extra / wc:.2f} (goal <= 1.5)")
    print(verdict(times | {"wc -l": count_lines}))


if __name__ == "__main__":
    main()
