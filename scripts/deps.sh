#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs, from Debian's archive only, whatever this machine still lacks for one of the jobs
# below. Packages already present are not touched, so a second run does nothing; but for a release
# (release, reproduce), a package that is not Debian's (scripts/not-debian.sh) is replaced by
# Debian's, and each one replaced is named on the error stream.
#   scripts/deps.sh play   compiler, Qt 6 and the word's face (the window's is built in)
#   scripts/deps.sh test   all of the above plus test, benchmark, packaging and X server tools,
#                          and what the Windows and web editions are built and tested with
#                          (Chromium, driven over its DevTools protocol, and Firefox ESR, over
#                          WebDriver BiDi, for the web)
#   scripts/deps.sh windows  the Windows edition: MinGW-w64, GoogleTest's sources, NSIS, and wine
#                          with an X server to test it in
#   scripts/deps.sh web    the web edition: emscripten, and the word's face in the SIL's licence
#   scripts/deps.sh package  what making the Debian package needs besides the build
#                          (scripts/debian-package.sh)
#   scripts/deps.sh release  what scripts/release.sh builds both editions and their packages with
#   scripts/deps.sh reproduce  the above, and diffoscope with the tools it reads packages with
#   scripts/deps.sh shot   all of the above plus ImageMagick, for scripts/screenshot.sh
#   scripts/deps.sh fresh  debootstrap and git, for scripts/fresh-debian.sh
#   scripts/deps.sh cross TRIPLET...  the cross compilers for those GNU triplets, GoogleTest's
#                          sources and qemu-user, for scripts/cross.sh
#   scripts/deps.sh debian  what Debian's judges of the package need: piuparts, reprotest (with
#                          libfaketime, disorderfs and diffoscope) and the package's own build
#   scripts/deps.sh --list JOB   names a job's packages, one a line, and installs nothing
set -euo pipefail
list=false
[[ ${1:-} == --list ]] && { list=true; shift; }

# Names without versions, so that one list holds for Debian 12 and 13. pkg-config finds the Wayland
# client library, which asks the compositor who draws title bars. GoogleTest's CMake package
# names gmock's library too, hence libgmock-dev; xauth is for xvfb-run; dpkg-dev, debhelper and
# build-essential (which dpkg-buildpackage asks for by name) make the package, with file, and
# lintian judges it; setxkbmap (x11-xkb-utils) sets the
# keyboard layouts the key tests play on; qemu-user runs the loader's tests as older processors,
# and other architectures' builds, whose tests the test command runs for a 32-bit one (armhf) and a
# big-endian one (s390x) with Debian's cross compilers; GnuPG signs a release's checksums, and gpgv
# checks them.
play=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libwayland-dev fonts-liberation fontconfig)
test=(git clang-format libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth xdotool x11-utils x11-xkb-utils dbus dbus-daemon python3 python3-xlib
      at-spi2-core python3-pyatspi desktop-file-utils appstream dpkg-dev debhelper build-essential file lintian
      valgrind clang libclang-rt-dev weston xwayland qt6-wayland python3-pil orca reuse qemu-user gnupg gpgv
      googletest g++-arm-linux-gnueabihf g++-s390x-linux-gnu)
# Adwaita, light and dark, the style Qt programs take on GNOME, where the release has it: the focus
# test draws the buttons under it too.
apt-cache show adwaita-qt6 >/dev/null 2>&1 && test+=(adwaita-qt6)
# The 64-bit and the 32-bit MinGW-w64, in their posix flavour (std::thread); python3-pefile enters
# the load configuration in the header; wine64 runs the 64-bit programs and wine32, an i386 package
# (the machine takes i386 packages too, once asked), the 32-bit ones.
mingw=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
       g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev)
windows=(cmake ninja-build python3 python3-pefile "${mingw[@]}"
         googletest nsis wine wine64 wine32:i386 xvfb xauth xdotool python3-pil fonts-liberation)

# The web edition is built with Debian's emscripten (which brings clang, node and its tools); its
# word face is Liberation Mono under the SIL Open Font License, in fonts-liberation2 on Debian 12
# and in fonts-liberation from 13 on.
web=(emscripten cmake ninja-build python3 fonttools python3-brotli "$(if grep -q '^12\.' /etc/debian_version 2>/dev/null; then echo fonts-liberation2; else echo fonts-liberation; fi)")
# A release builds the Windows editions and their packages, but runs nothing under wine; it takes
# its source with git, signs with GnuPG and (Authenticode, for Windows) osslsigncode and openssl;
# windres preprocesses with MinGW-w64's default gcc, the win32 one.
release=("${mingw[@]}" gcc-mingw-w64-x86-64-win32 gcc-mingw-w64-i686-win32 git nsis python3 python3-pefile gnupg
         osslsigncode openssl)

case "${1:-}" in
    play) wanted=("${play[@]}") ;;
    test) wanted=("${play[@]}" "${test[@]}" "${windows[@]}" "${web[@]}" chromium firefox-esr python3-websocket) ;;
    shot) wanted=("${play[@]}" "${test[@]}" imagemagick) ;;
    windows) wanted=("${windows[@]}") ;;
    web) wanted=("${web[@]}") ;;
    package) wanted=("${play[@]}" dpkg-dev debhelper build-essential) ;;
    release) wanted=("${play[@]}" dpkg-dev debhelper build-essential file "${release[@]}" "${web[@]}") ;;
    reproduce) wanted=("${play[@]}" dpkg-dev debhelper build-essential file "${release[@]}" "${web[@]}" git
                       diffoscope-minimal binutils xxd xz-utils unzip gpgv strace) ;;
    fresh) wanted=(debootstrap git) ;;
    cross) wanted=(cmake ninja-build googletest qemu-user)
           for triplet in "${@:2}"; do wanted+=("g++-$triplet"); done ;;
    debian) wanted=("${play[@]}" dpkg-dev debhelper build-essential piuparts reprotest faketime disorderfs diffoscope-minimal) ;;
    *) echo "usage: $0 play|test|package|release|reproduce|web|shot|windows|fresh|cross TRIPLET...|debian" >&2; exit 2 ;;
esac

# Each package once, however many jobs name it.
if $list; then
    printf '%s\n' "${wanted[@]}" | sort -u
    exit 0
fi
missing=()
for pkg in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$pkg")
done
# A release is built with Debian's own packages: one installed from elsewhere, newer than any
# version Debian's archive offers (such as a nodejs from another repository, which emscripten
# would run), is replaced by the newest the archive offers, and named as it is.
replaced=()
if [[ ${1:-} == release || ${1:-} == reproduce ]]; then
    while read -r pkg installed newest; do
        [[ $newest != - ]] || continue
        missing+=("$pkg=$newest")
        replaced+=("$pkg $installed, which Debian's archive does not have, by Debian's $newest")
    done < <("$(dirname "$0")/not-debian.sh" $(printf '%s\n' "${wanted[@]}" nodejs | sort -u))
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

for what in "${replaced[@]}"; do
    echo "$0: replacing $what (a release is built with Debian's packages alone)" >&2
done
echo "Installing from Debian: ${missing[*]}"
as_root=$(dirname "$0")/as-root.sh
# An i386 package on an amd64 machine needs the machine to take i386 packages (multiarch).
if [[ " ${missing[*]} " == *:i386\ * ]] && [[ $(dpkg --print-architecture) != i386 ]] &&
    ! dpkg --print-foreign-architectures | grep -qx i386; then
    "$as_root" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
# apt's and dpkg's many lines are kept in a log, shown only if something goes wrong.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "$as_root" apt-get update -qq &&
    "$as_root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --allow-downgrades \
        "${missing[@]}"; } \
    >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "$0: installing failed" >&2
    exit 1
fi
echo "Installed ${#missing[@]} packages"
