#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the window's face, Comic Relief, once from the npm registry and keeps the file the game
# needs beside this script: the regular weight, in its latin subset, which holds every character
# the window's own texts use. The build never runs this; the file is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent @fontsource/comic-relief@5.3.0 >/dev/null && tar xzf ./*.tgz)
cp "$work/package/files/comic-relief-latin-400-normal.woff" "$here/"
cp "$work/package/LICENSE" "$here/OFL.txt"
