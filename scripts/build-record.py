#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes a release's build record, in the spirit of Debian's .buildinfo: what it was built from
(the commit and its time) and with what (the Debian release and point release, the architecture,
and the name and exact version of every installed package: a build reads far more than the
packages it asks for, since pkg-config reads every package's .pc file and Python every package's
metadata, so the record names them all, as Debian's own build records name their whole build
root), and the newest date in those packages' changelogs: a snapshot of Debian's archive from some days after it
holds every one of them; and, as dpkg-genbuildinfo's Build-Tainted-By does, what the machine held
in /usr/local that a build could have met (scripts/release.sh hides it from its build). Nothing in
it depends on when or where it was written, so two builds with the same packages write the same
record.

    build-record.py [--tainted "TAG..."] VERSION COMMIT SOURCE_DATE_EPOCH
"""
import datetime
import email.utils
import gzip
import os
import subprocess
import sys

def installed():
    output = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version} ${Status}\n"],
                            capture_output=True, text=True).stdout
    found = {}
    for line in output.splitlines():
        name, version, *status = line.split()
        if status[-1] == "installed":
            found[name] = version
    return found


def changelog_date(package, doc="/usr/share/doc"):
    for name in ("changelog.Debian.gz", "changelog.gz"):
        path = os.path.join(doc, package, name)
        try:
            with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith(" -- ") and "  " in line[4:]:
                        return email.utils.parsedate_to_datetime(line.rsplit("  ", 1)[1].strip())
        except (OSError, ValueError, TypeError):
            continue
    return None


def newest_changelog(packages, doc="/usr/share/doc"):
    """The newest of the packages' latest changelog entries, in UTC: a snapshot of Debian's archive
    from that day on holds every one of them."""
    dates = [d for d in (changelog_date(p, doc) for p in packages) if d]
    return max(dates).astimezone(datetime.timezone.utc) if dates else None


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
    arguments = sys.argv[1:]
    tainted = []
    if arguments[:1] == ["--tainted"]:
        tainted = sorted(set(arguments[1].split()))
        arguments = arguments[2:]
    version, commit, epoch = arguments
    packages = installed()
    newest = newest_changelog(packages)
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
    if tainted:
        print("Build-Tainted-By:")
        print("\n".join(f" {tag}" for tag in tainted))
    print("Installed-Build-Depends:")
    print(",\n".join(f" {name} (= {packages[name]})" for name in sorted(packages)))


if __name__ == "__main__":
    main()
