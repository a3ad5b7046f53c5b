#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's reprotest on the source package: builds it twice, the second time in another folder,
# at another time (libfaketime), time zone, locale, umask, home, PATH, environment, kernel
# personality and number of processors, with address-space randomisation and the file system's
# order of entries shuffled (disorderfs), and fails on any difference between the packages,
# showing it with diffoscope. Not varied: the user, which needs sudo and a second account. The
# build's tests do not run: libfaketime moves the process's monotonic clock and not the kernel's
# /proc/uptime, which a tick test holds it to; what is compared is the packages.
#   tests/package/reprotest.sh PACKAGE.dsc
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/scripts/deps.sh" debian
dsc=$(realpath "$1")
work=$(mktemp -d /var/tmp/lexivor-reprotest.XXXXXX)
trap 'rm -rf "$work"' EXIT
name=$(basename "$dsc")
# The source package: the .dsc and the files it names.
parts=$(awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $3 }' "$dsc")
for part in "$name" $parts; do
    cp "$(dirname "$dsc")/$part" "$work/"
done
cd "$work"
started=$SECONDS
status=0
reprotest --verbosity 1 --min-cpus="${LEXIVOR_JOBS:-$(nproc)}" --vary=-user_group --store-dir=out \
    --source-pattern "$name $(echo $parts)" \
    "dpkg-source -x $name \"\$(basename \"\$PWD\")\" && cd \"\$(basename \"\$PWD\")\" &&
     DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck" '*.*deb' >reprotest.log 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    tail -n 300 reprotest.log
    echo "FAIL: reprotest (exit status $status)" >&2
    exit 1
fi
grep -m 1 '^INFO:reprotest:build "experiment-1"' reprotest.log | sed 's/^INFO:reprotest:/   /'
echo "   reprotest: $(grep -m 1 'No differences' reprotest.log | sed 's/^INFO:reprotest://'), $((SECONDS - started)) s"
