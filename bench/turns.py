# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Figures from programs that take turns on a shared machine: a median, the spread around it, and
whether that spread is too wide to trust. One rule for every benchmark: a middle half wider than
a fifth of the median means the machine was busy, or on a virtual machine that its host was slow to
give back memory it had taken while idle (which costs a load several times over, and `wc -l`
nothing): either way the figure must be taken again."""
import os
import statistics
import sys

FEWEST_TURNS = 5


def asked(default):
    """The folder and the number of turns that the command line names (FOLDER [TURNS], options
    aside): default turns unless given, and never fewer than FEWEST_TURNS."""
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    return args[0], max(FEWEST_TURNS, int(args[1]) if len(args) > 1 else default)


def take_turns(first, second, turns):
    """What two measurements give, taking turns in alternating order, so that neither always runs
    on the machine the other left behind."""
    firsts, seconds = [], []
    for turn in range(turns):
        if turn % 2:
            b = second()
            a = first()
        else:
            a = first()
            b = second()
        firsts.append(a)
        seconds.append(b)
    return firsts, seconds


def spread(values, unit=" ms", digits=0):
    low, _, high = statistics.quantiles(values, n=4)

    def f(value):
        return f"{value:.{digits}f}"

    return (f"median {f(statistics.median(values))}{unit}, middle half {f(low)}-{f(high)}, "
            f"all {f(min(values))}-{f(max(values))}")


def busy(values):
    low, _, high = statistics.quantiles(values, n=4)
    return high - low > statistics.median(values) / 5


def load_average():
    return "{:.2f} {:.2f} {:.2f}".format(*os.getloadavg())


def verdict(series):
    """A line for each named series too spread out to trust, or one saying they all hold."""
    wide = [name for name, values in series.items() if busy(values)]
    if not wide:
        return f"every spread holds (middle half within a fifth of the median); load average {load_average()}"
    return (f"TOO SPREAD TO TRUST: {', '.join(wide)} (middle half wider than a fifth of the median); the machine is "
            f"busy, or its memory slow to come (load average {load_average()}): take the figure again when it is quiet")
