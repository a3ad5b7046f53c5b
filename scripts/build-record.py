#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes a release's build record, in the spirit of Debian's .buildinfo: what it was built from
(the commit and its time) and with what (the Debian release and point release, the architecture,
and the name and exact version of every installed package the build used: the packages the
release asks for, everything they depend on, and the essential tools every build runs), and the
newest date in those packages' changelogs: a snapshot of Debian's archive from some days after it
holds every one of them. Nothing in it depends on when or where it was written, so two builds with
the same packages write the same record.

    build-record.py VERSION COMMIT SOURCE_DATE_EPOCH PACKAGE...
"""
import datetime
import email.utils
import gzip
import os
import subprocess
import sys

# What every build runs besides what the release names: the shell and the tools its scripts call.
ESSENTIAL = ("bash", "coreutils", "dpkg", "findutils", "grep", "gzip", "sed", "tar", "diffutils")


def closure(packages):
    """The installed packages these depend on, themselves included (Pre-Depends and Depends)."""
    output = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--installed", "--no-recommends", "--no-suggests", "--no-conflicts",
         "--no-breaks", "--no-replaces", "--no-enhances", *packages],
        check=True, capture_output=True, text=True).stdout
    return sorted({line.split(":")[0] for line in output.splitlines() if line and not line.startswith((" ", "<"))})


def versions(packages):
    output = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version} ${Status}\n", *packages],
                            capture_output=True, text=True).stdout
    found = {}
    for line in output.splitlines():
        name, version, *status = line.split()
        if status[-1] == "installed":
            found[name] = version
    return found


def changelog_date(package):
    for name in ("changelog.Debian.gz", "changelog.gz"):
        path = os.path.join("/usr/share/doc", package, name)
        try:
            with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith(" -- ") and "  " in line[4:]:
                        return email.utils.parsedate_to_datetime(line.rsplit("  ", 1)[1].strip())
        except (OSError, ValueError, TypeError):
            continue
    return None


def debian():
    with open("/etc/debian_version", encoding="utf-8") as f:
        point = f.read().strip()
    codename = ""
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_CODENAME="):
                codename = line.split("=", 1)[1].strip().strip('"')
    return f"{point} ({codename})" if codename else point


def main():
    version, commit, epoch, *wanted = sys.argv[1:]
    packages = versions(closure([*wanted, *ESSENTIAL]))
    dates = [d for d in (changelog_date(p) for p in packages) if d]
    newest = max(dates).astimezone(datetime.timezone.utc) if dates else None
    architecture = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                                  text=True).stdout.strip()
    print("Format: lexivor-buildinfo 1")
    print("Source: lexivor")
    print(f"Version: {version}")
    print(f"Commit: {commit}")
    print(f"Source-Date-Epoch: {epoch}")
    print(f"Debian: {debian()}")
    print(f"Architecture: {architecture}")
    if newest:
        print(f"Newest-Changelog: {newest:%Y-%m-%dT%H:%M:%SZ}")
    print("Installed-Build-Depends:")
    print(",\n".join(f" {name} (= {packages[name]})" for name in sorted(packages)))


if __name__ == "__main__":
    main()
