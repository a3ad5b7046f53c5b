#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints how many tests a ctest run's log says ran, and how many of them failed ("total failed"),
# from ctest's own last words; "0 0" where it never got that far.
#   scripts/ctest-counts.sh LOG
set -euo pipefail
counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1 || true)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$counts")
lost=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$counts")
echo "${total:-0} ${lost:-0}"
