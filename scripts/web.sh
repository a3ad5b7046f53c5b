#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web edition on Debian 12 or 13: installs what is missing (Debian packages only),
# builds it with emscripten in build/web-build and leaves
#   build/web/                         the edition, one folder of static files for any web server
#   build/lexivor-<version>-web.zip    that folder, zipped
#   scripts/web.sh --serve             then serves build/web on this machine, compressed and with
#                                      cache headers (scripts/serve.py), and prints its address
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
[[ ${1:-} == --serve ]] && serve=true
scripts/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
rm -rf build/web
cmake --install build/web-build --prefix build/web >/dev/null
version=$(scripts/version.sh)
/usr/bin/python3 -I cmake/make-zip.py build/web "lexivor-$version-web" "build/lexivor-$version-web.zip"
echo "Made build/web/ and build/lexivor-$version-web.zip"
if $serve; then
    port=${LEXIVOR_PORT:-8000}
    exec /usr/bin/python3 scripts/serve.py build/web --port "$port"
fi
