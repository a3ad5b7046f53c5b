#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Zips a folder's files under one top folder, the same bytes from every build: entries in name
order, each dated at SOURCE_DATE_EPOCH (the commit's time in a release; the newest file's time
otherwise), 0755 for programs and 0644 for everything else, and nothing of the builder's own (no
owner, no folder order, no time zone).

    python3 make-zip.py FOLDER TOP OUT.zip
"""
import os
import sys
import time
import zipfile


def main(folder, top, out):
    names = sorted(
        os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
        for root, _, files in os.walk(folder)
        for name in files
    )
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        epoch = max(os.stat(os.path.join(folder, name)).st_mtime for name in names)
    # A zip holds local times from 1980 on, in two-second steps: the commit's, read in UTC.
    stamp = max(time.gmtime(int(epoch))[:6], (1980, 1, 1, 0, 0, 0))
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(f"{top}/{name}", stamp)
            entry.create_system = 3
            mode = 0o755 if name.lower().endswith(".exe") else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
