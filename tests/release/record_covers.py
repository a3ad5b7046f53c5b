#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that a release's build record names every package the build used: each program it ran
and each file it opened, as `strace -f -z -e trace=execve,openat` saw them, is mapped to the
installed package that holds it (dpkg's own lists), and each such package must be in the record's
Installed-Build-Depends. Files no package holds (the build's own, the ones dpkg or ldconfig made)
are not counted. Prints the programs' packages, and fails naming each package the record lacks.

    record_covers.py TRACE RECORD
"""
import glob
import os
import re
import sys

CALL = re.compile(r'^(?:\[pid +)?\d*\]? *(execve|openat)\((?:AT_FDCWD, )?"((?:[^"\\]|\\.)*)"')


def owners():
    """Each file of an installed package, by path, as dpkg lists it, with /usr's aliases too."""
    found = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[:-len(".list")].split(":")[0]
        with open(listing, encoding="utf-8", errors="surrogateescape") as f:
            for line in f:
                found.setdefault(line.rstrip("\n"), package)
    return found


def owner(path, found):
    for candidate in (path, os.path.realpath(path)):
        for alias in (candidate, "/usr" + candidate, candidate.removeprefix("/usr")):
            if alias in found:
                return found[alias]
    return None


def recorded(record):
    with open(record, encoding="utf-8") as f:
        text = f.read()
    block = text.split("Installed-Build-Depends:\n", 1)[1]
    return {line.split()[0] for line in block.splitlines() if line.startswith(" ")}


def main():
    trace, record = sys.argv[1:]
    found = owners()
    used = {}
    programs = set()
    with open(trace, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            match = CALL.match(line)
            if not match:
                continue
            call, path = match.groups()
            path = path.encode("utf-8", "surrogateescape").decode("unicode_escape", "replace")
            if not os.path.isabs(path) or not os.path.isfile(path):
                continue
            package = owner(path, found)
            if package is None:
                continue
            used.setdefault(package, path)
            if call == "execve":
                programs.add(package)
    named = recorded(record)
    print(f"{len(used)} packages used ({len(programs)} of whose programs ran), the record names {len(named)}")
    print("programs from: " + " ".join(sorted(programs)))
    lacking = sorted(set(used) - named)
    for package in lacking:
        print(f"FAIL: the record does not name {package}, whose {used[package]} the build used")
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main())
