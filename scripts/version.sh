#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the version, as CMake takes it from debian/changelog's newest entry (cmake/Version.cmake):
#   scripts/version.sh           1.0.0.0, the version every edition shows and every file is named by
#   scripts/version.sh --debian  1.0.0.0-1, the Debian package's, its revision included
set -euo pipefail
debian=OFF
[[ ${1:-} == --debian ]] && debian=ON
exec cmake -DLEXIVOR_DEBIAN=$debian -P "$(dirname "$0")/../cmake/Version.cmake"
