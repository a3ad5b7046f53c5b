#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a release of the commit checked out, on Debian 12, and leaves in dist/
#   lexivor-<version>.tar.gz                the source of that commit
#   lexivor_<version>-<revision>_amd64.deb  the Linux edition, as a Debian package
#   lexivor-<version>-win64.zip             the Windows edition, unpacked anywhere
#   lexivor-<version>-win64-setup.exe       the Windows edition's installer
#   lexivor-<version>-web.zip               the web edition, a folder for any static web server
#   lexivor-<version>.buildinfo             the build record: the commit, its time, the Debian
#                                           release and every package the build used, with its
#                                           exact version (scripts/build-record.py)
#   SHA256SUMS                              their checksums, as sha256sum writes them
#   SHA256SUMS.asc                          with --sign KEYID: the checksums' OpenPGP signature by
#                                           that key of the caller's keyring (scripts/sign-release.sh)
# Every byte comes from the commit: the same commit gives the same files whoever builds it, in
# whatever folder, at whatever time, with whatever umask, time zone and locale. It also runs in a
# tree unpacked from that source tarball or from `git archive`, and gives the same files there.
# It installs what it lacks (Debian packages only), builds in build/releasing/ from a fresh copy
# of the source, never from a development build, with Debian's own tools only, and runs no tests:
# scripts/test.sh does.
#
#   scripts/release.sh --verify DIST        checks a downloaded dist/ instead (see verify below)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
sign=""
verify=""
while [[ $# -gt 0 ]]; do
    case $1 in
        --sign) sign=${2:?release: --sign needs a key}; shift 2 ;;
        --verify) verify=$(realpath "${2:?release: --verify needs a dist folder}"); shift 2 ;;
        *) echo "usage: $0 [--sign KEYID] | --verify DIST" >&2; exit 2 ;;
    esac
done
[[ -z $verify ]] || exec "$top/scripts/verify-release.sh" "$verify"

# The builder's surroundings are not the release's: the same for everyone from here on.
umask 022
export TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE CFLAGS CXXFLAGS LDFLAGS CPPFLAGS MAKEFLAGS CMAKE_GENERATOR

scripts/deps.sh release
# Debian's tools, whatever else the caller's PATH finds first, and each as Debian's archive has it.
tools=(bash cmake cpack ninja g++ gcc x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix
       x86_64-w64-mingw32-windres makensis emcc node python3 tar gzip sha256sum dpkg-shlibdeps file)
for tool in "${tools[@]}"; do
    theirs=$(command -v "$tool" || true)
    [[ -z $theirs || $(realpath "$theirs") == "$(realpath "$(PATH=/usr/sbin:/usr/bin:/sbin:/bin command -v "$tool")")" ]] ||
        echo "release: not using $theirs, which comes first on the PATH: Debian's $tool is used" >&2
done
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
for tool in "${tools[@]}"; do
    path=$(realpath "$(command -v "$tool")")
    package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/bin/${path##*/}" 2>/dev/null || true)
    package=${package%%:*}
    [[ -n $package ]] || { echo "release: $path ($tool) is no Debian package's: not building with it" >&2; exit 2; }
    # Newer than any version Debian's archive offers, it comes from elsewhere (an older one may be
    # Debian's, superseded since).
    installed=$(dpkg-query -W -f='${Version}' "$package")
    newest=$(apt-cache madison "$package" | awk -F' [|] ' '{ print $2 }' | tr -d ' ' | sort -V | tail -n 1)
    [[ -n $newest ]] && dpkg --compare-versions "$installed" le "$newest" || {
        echo "release: $tool comes from $package $installed, which is not Debian's (its archive has" \
            "${newest:-no such package}): not building with it (scripts/deps.sh release installs Debian's)" >&2
        exit 2
    }
done
# A key that is not there is found before the builds, not after them.
[[ -z $sign ]] || gpg --batch --quiet --list-secret-keys "$sign" >/dev/null ||
    { echo "release: no secret key $sign in the keyring to sign with" >&2; exit 2; }
if ! grep -q '^12\.' /etc/debian_version 2>/dev/null; then
    echo "release: releases are made on Debian 12; built elsewhere, the files will not match its checksums" >&2
fi

version=$(sed -n 's/^project(lexivor VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
name=lexivor-$version
work=$top/build/releasing
dist=$top/dist
rm -rf "$work" "$dist"
mkdir -p "$work/$name" "$dist"

# The source, taken as the commit has it (or as the unpacked tarball has it), never from a build
# or from changes not committed. Its time stamp is the commit's: git records it in a clone, and
# `git archive` writes it into .source-date-epoch (see .gitattributes), as the tarball below does.
# The commit's id goes into the tarball the same way, as .source-commit.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$top" ]]; then
    [[ -z $(git status --porcelain --untracked-files=no) ]] ||
        echo "release: changes not committed are left out; the release is of $(git rev-parse --short HEAD)" >&2
    git archive --format=tar HEAD | tar -x -C "$work/$name"
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
    commit=$(git rev-parse HEAD)
else
    tar -c --exclude=./build --exclude=./dist --exclude=./.git . | tar -x -C "$work/$name"
    SOURCE_DATE_EPOCH=$(<.source-date-epoch)
    commit=$(<.source-commit)
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "release: no commit time in .source-date-epoch" >&2; exit 1; }
[[ $commit =~ ^[0-9a-f]{40}$ ]] || { echo "release: no commit id in .source-commit" >&2; exit 1; }
export SOURCE_DATE_EPOCH
echo "$SOURCE_DATE_EPOCH" >"$work/$name/.source-date-epoch"
echo "$commit" >"$work/$name/.source-commit"

# Entries in name order, owned by root, 0644 or 0755 whatever the checkout gave, dated at the
# commit; gzip without the name and time of its input.
tar -c -C "$work" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mode='u+rw,go-w,a+rX' --mtime="@$SOURCE_DATE_EPOCH" "$name" | gzip -9n >"$dist/$name.tar.gz"

source=$work/$name
# Debian's own Python, with Debian's zlib, compresses the zips and the web edition's face: another
# on the PATH could compress the same bytes otherwise.
python=/usr/bin/python3
# Paths of this machine's folders are left out of everything compiled.
maps="-ffile-prefix-map=$work=/build"
step() {
    local what=$1 log=$work/$1.log
    shift
    echo "== $what"
    "$@" >"$log" 2>&1 || { tail -n 60 "$log"; echo "release: $what failed (log: $log)" >&2; exit 1; }
}

# The Linux edition is the package that the Debian source package, the tarball as its .orig, builds.
step linux-package "$source/scripts/debian-package.sh" "$work/linux" "$dist/$name.tar.gz"
deb=$(cd "$work/linux" && ls lexivor_*_amd64.deb)
cp "$work/linux/$deb" "$dist/"

step windows-build bash -c "cmake -S '$source' -B '$work/windows' -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE='$source/cmake/windows/mingw-w64.cmake' -DCMAKE_BUILD_TYPE=Release \
    -DLEXIVOR_TESTS=OFF -DCMAKE_CXX_FLAGS='$maps' -DPython3_EXECUTABLE=$python && cmake --build '$work/windows' -j $(nproc)"
step windows-package bash -c "cd '$work/windows' && cpack"
cp "$work/windows/$name-win64.zip" "$work/windows/$name-win64-setup.exe" "$dist/"

step web-build bash -c "export NODE_PATH=/usr/share/nodejs; emcmake cmake -S '$source' -B '$work/web' -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DLEXIVOR_TESTS=OFF -DCMAKE_CXX_FLAGS='$maps' -DPython3_EXECUTABLE=$python \
    && cmake --build '$work/web' -j $(nproc) \
    && cmake --install '$work/web' --prefix '$work/web-site'"
step web-package "$python" "$source/cmake/make-zip.py" "$work/web-site" "$name-web" "$dist/$name-web.zip"

# What it was built with, for whoever rebuilds it.
"$python" "$source/scripts/build-record.py" "$version" "$commit" "$SOURCE_DATE_EPOCH" \
    $("$source/scripts/deps.sh" --list release) >"$dist/$name.buildinfo"

(cd "$dist" && sha256sum "$name.tar.gz" "$deb" "$name-win64.zip" "$name-win64-setup.exe" \
    "$name-web.zip" "$name.buildinfo" >SHA256SUMS)
[[ -z $sign ]] || "$top/scripts/sign-release.sh" "$dist" "$sign"
echo "== dist/"
cat "$dist/SHA256SUMS"
