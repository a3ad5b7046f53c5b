#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the web edition's service worker into its folder: the template with the release filled
in (the version and a digest of every file a game needs) and those files, each with the SHA-256 of
its bytes, base64 as browsers give it.

    python3 make-worker.py TEMPLATE FOLDER VERSION

A game needs every file of the folder but the licences, the larger icons that only installing
takes, the worker itself, and the word list, which is the host's rather than the release's (the
page keeps its own copy). The smallest icon is kept: Chromium fetches it at every start.
"""
import base64
import hashlib
import json
import os
import sys

SLOT = "{ /* the files, filled in by the build */ }"
LEFT_OUT = ("service-worker.js", "icon-512.png", "icon-maskable.png", "words.lst")


def needed(name):
    return not (name.endswith(".txt") or name in LEFT_OUT)


def main():
    template, folder, version = sys.argv[1:]
    files = {}
    for name in sorted(os.listdir(folder)):
        if not needed(name):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            digest = base64.b64encode(hashlib.sha256(f.read()).digest()).decode()
        files[name] = digest
    release = version + "-" + hashlib.sha256(json.dumps(files).encode()).hexdigest()[:12]
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@RELEASE@", release).replace(SLOT, json.dumps(files, indent=4))
    with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8", newline="\n") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
