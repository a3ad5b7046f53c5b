#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program of the build under wine, as CMake's emulator for the Windows build: in a
# wine prefix of the build's own, on an X server of its own (Xvfb, no window manager, started as
# every test starts one) whose screen is LEXIVOR_SCREEN pixels (640x480 unless set), at LEXIVOR_DPI
# pixels per inch (96 unless set).
# Each screen and scale has its prefix, made on first use; programs in one prefix take turns.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   wine-run.sh --host COMMAND [ARGUMENTS...]   a Linux command with that X server and prefix, which
#                                               starts Windows programs itself (LEXIVOR_WINE_ROOT names
#                                               the folder for prefixes)
set -euo pipefail
screen=${LEXIVOR_SCREEN:-640x480}
dpi=${LEXIVOR_DPI:-96}
# The X server comes first, as the tests start theirs; the rest of this script runs in it. Its
# helpers' package (tests/lib) stays on the path for the Linux command too.
if [[ -z ${LEXIVOR_WINE_DISPLAY:-} ]]; then
    lib=$(dirname "$(readlink -f "$0")")/../lib
    LEXIVOR_WINE_DISPLAY=1 PYTHONPATH=$lib${PYTHONPATH:+:$PYTHONPATH} \
        exec /usr/bin/python3 -m lexivor_testing.xvfb --screen "$screen" -- "$0" "$@"
fi
# A program it starts that runs this script again gets an X server of its own again.
unset LEXIVOR_WINE_DISPLAY
host=false
if [[ $1 == --host ]]; then
    host=true
    shift
fi
# Wine wants its prefix as an absolute path.
root=$(realpath -m "${LEXIVOR_WINE_ROOT:-$(dirname "$(readlink -f "$1")")/wine}")
export WINEPREFIX=$root/$screen-$dpi WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
mkdir -p "$root"

exec 9>"$WINEPREFIX.lock"
flock 9

xlog=$(mktemp)
finish() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -f "$xlog"
}
trap finish EXIT

# A prefix is ready once its last setting is written; one that a stopped run left half made (wine
# would then fail every later run, "could not load kernel32.dll") is made again from nothing.
if [[ ! -f $WINEPREFIX.ready ]]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >"$xlog" 2>&1 || { echo "wineboot could not make $WINEPREFIX: $(tail -n 5 "$xlog")" >&2; exit 1; }
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # With no window manager to answer, wine waits two seconds for one whenever a window goes:
    # windows it does not hand to a window manager go at once.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX.ready"
fi
set +e
if $host; then
    "$@"
else
    wine "$@"
fi
status=$?
exit $status
