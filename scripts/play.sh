#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game and starts it with the bundled word list.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before the build, which takes a while, and the game is built all the same for later.
headless=false
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    headless=true
    echo "lexivor: needs an X11 or Wayland session, and none is set (DISPLAY, WAYLAND_DISPLAY)" >&2
fi

scripts/deps.sh play
cmake --preset game >/dev/null
cmake --build --preset game -j "$(nproc)"
if $headless; then
    echo "Built build/game/lexivor: start it from a desktop session." >&2
    exit 1
fi
exec build/game/lexivor
