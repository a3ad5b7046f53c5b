#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game and starts it with the bundled word list.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh play
cmake -S . -B build/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVOR_TESTS=OFF >/dev/null
cmake --build build/game -j "$(nproc)"
exec build/game/lexivor
