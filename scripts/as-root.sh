#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as root: as it is for root (a Debian installed with a root password has no sudo),
# through sudo for anyone else.
#   scripts/as-root.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if [[ $(id -u) -eq 0 ]]; then
    exec "$@"
fi
if ! command -v sudo >/dev/null; then
    echo "$0: '$*' needs root, and there is no sudo here: run it in a root shell (su -)" >&2
    exit 1
fi
exec sudo "$@"
