#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Remakes docs/screenshot.png: the game on a 640 pixel screen in Xvfb, a word half played.
# Re-run it whenever the window's look changes.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} != --in-x ]]; then
    scripts/deps.sh shot
    cmake --preset release >/dev/null
    cmake --build --preset release --target lexivor
    # The rest runs on an X server of its own, started as the tests start theirs.
    PYTHONPATH=tests/lib exec /usr/bin/python3 -m lexivor_testing.xvfb --screen 640x480 -- scripts/screenshot.sh --in-x
fi

work=$(mktemp -d)
cleanup() {
    kill "${game:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp build/release/lexivor "$work/"
printf 'question\n' >"$work/words.lst"

"$work/lexivor" 2>/dev/null &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Lexivor - Word No')
xdotool windowfocus --sync "$window" key --delay 100 e s a t r
sleep 0.5
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
