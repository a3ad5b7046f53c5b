#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints commands of the README as it writes them, for the tests that follow it to run them as
they stand: the Nth block of commands (lines indented four blanks) of a section, or the lines of a
block that follow a comment line, up to the next blank line.

    readme.py "## Installing" N
    readme.py "## Your own word list" "# installed as a Debian package"    (a comment's start will do)
"""
import os
import sys

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def blocks(section):
    """The section's blocks of commands, each a list of lines."""
    found, inside, current = [], False, None
    with open(README, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("## "):
                inside = line == section
                current = None
            elif inside and line.startswith("    "):
                if current is None:
                    current = []
                    found.append(current)
                current.append(line[4:])
            elif inside and line.strip():
                current = None
            elif inside and current is not None:
                current.append("")
    return [[line for line in block] for block in found]


def main():
    section, which = sys.argv[1:3]
    found = blocks(section)
    if which.isdigit():
        lines = [line for line in found[int(which) - 1] if line]
    else:
        block = next(b for b in found if any(line.startswith(which) for line in b))
        start = next(i for i, line in enumerate(block) if line.startswith(which))
        lines = []
        for line in block[start + 1:]:
            if not line:
                break
            lines.append(line)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
