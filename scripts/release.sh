#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a release of the commit checked out, on Debian 12, and leaves in dist/ the files
# scripts/release-files.sh names:
#   lexivor-<version>.tar.gz                the source of that commit
#   lexivor_<version>-<revision>_amd64.deb  the Linux edition, as a Debian package
#   lexivor-<version>-win64.zip             the Windows edition, unpacked anywhere
#   lexivor-<version>-win64-setup.exe       the Windows edition's installer
#   lexivor-<version>-win32.zip             the 32-bit Windows edition, for 32-bit and ARM Windows
#   lexivor-<version>-win32-setup.exe       its installer
#   lexivor-<version>-web.zip               the web edition, a folder for any static web server
#   lexivor-<version>.buildinfo             the build record: the commit, its time, the Debian
#                                           release and every package installed, with its
#                                           exact version, and what of /usr/local could have
#                                           reached it (scripts/build-record.py)
#   SHA256SUMS                              their checksums, as sha256sum writes them
# and with --sign KEYID (a key of the caller's GnuPG keyring; scripts/sign-release.sh):
#   lexivor-<version>.tar.gz.asc            the tarball's OpenPGP signature, as uscan checks it
#   SHA256SUMS.asc                          the checksums' OpenPGP signature
# and with --sign-windows CERT KEY (PEM files: the code-signing certificate, with the chain after
# it, and its key): Lexivor.exe, the installer's uninstaller and the installer itself carry an
# Authenticode signature made at the commit's time, and
#   lexivor-<version>-windows-signatures.tar  those signatures alone, which a rebuild attaches
#                                           (--windows-signatures TAR) to give the same bytes
# Every byte comes from the commit: the same commit gives the same files whoever builds it, in
# whatever folder, at whatever time, with whatever umask, time zone and locale. It also runs in a
# tree unpacked from that source tarball or from `git archive`, and gives the same files there.
# It installs what it lacks (Debian packages only), builds in build/releasing/ from a fresh copy
# of the source, never from a development build, with Debian's own tools only, and runs no tests:
# scripts/test.sh does. It builds in surroundings of its own: none of the caller's environment
# (no CC, CXX, CFLAGS, PYTHONPATH, LD_PRELOAD...), a fresh HOME, and /usr/local hidden.
#
#   scripts/release.sh --verify DIST [--key KEYFILE]   checks a downloaded dist/ instead
#                                                      (scripts/verify-release.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
usage="usage: $0 [--sign KEYID] [--sign-windows CERT KEY | --windows-signatures TAR] | --verify DIST [--key KEYFILE]"
sign="" cert="" cert_key="" signatures=""
while [[ $# -gt 0 ]]; do
    case $1 in
        --verify) exec "$top/scripts/verify-release.sh" "${@:2}" ;;
        --sign) sign=${2:?$usage}; shift 2 ;;
        --sign-windows) cert=$(realpath "${2:?$usage}") cert_key=$(realpath "${3:?$usage}"); shift 3 ;;
        --windows-signatures) signatures=$(realpath "${2:?$usage}"); shift 2 ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done
[[ -z $cert || -z $signatures ]] || { echo "$usage" >&2; exit 2; }
for file in $cert $cert_key $signatures; do
    [[ -f $file ]] || { echo "release: no file $file" >&2; exit 2; }
done

if [[ -z ${LEXIVOR_RELEASE_SEALED:-} ]]; then
    PATH=/usr/sbin:/usr/bin:/sbin:/bin scripts/deps.sh release
    # Nothing of the caller's surroundings reaches the build: it starts again with an environment
    # of its own. Those of the caller's variables that would have changed it are named.
    dropped=()
    for variable in $(compgen -e); do
        case $variable in
            CC | CXX | CPP | LD | AR | AS | NM | RANLIB | STRIP | OBJCOPY | OBJDUMP | WINDRES | RC | *FLAGS | PYTHON* | \
                LD_* | CMAKE* | EM* | NODE* | NPM_* | PKG_CONFIG* | QT_* | GCC_* | COMPILER_PATH | LIBRARY_PATH | \
                CPATH | C_INCLUDE_PATH | CPLUS_INCLUDE_PATH | GCONV_PATH | NINJA* | CCACHE* | DISTCC* | GIT_* | \
                TAR_OPTIONS | GZIP | XZ_OPT | PERL* | SOURCE_DATE_EPOCH | NSIS* | WINE*)
                dropped+=("$variable") ;;
        esac
    done
    [[ ${#dropped[@]} -eq 0 ]] || echo "release: left out of the build, as the caller's: ${dropped[*]}" >&2
    # Anything in /usr/local (programs, libraries, Python modules and their .pth files, which
    # Debian's Python reads before its own) is hidden from the build behind an empty folder, and
    # named in the record, as dpkg-genbuildinfo does.
    tainted=()
    for kind in configs:etc includes:include programs:bin programs:sbin libraries:lib; do
        [[ -z $(find "/usr/local/${kind#*:}" \( -type f -o -type l \) -print -quit 2>/dev/null) ]] ||
            tainted+=("usr-local-has-${kind%%:*}")
    done
    mapfile -t tainted < <(printf '%s\n' "${tainted[@]}" | sort -u | sed '/^$/d')
    if [[ -e /etc/ld.so.preload ]] && ! dpkg -S /etc/ld.so.preload >/dev/null 2>&1; then
        echo "release: /etc/ld.so.preload, which no Debian package installed, would load its libraries into every" \
            "program of the build: not building here" >&2
        exit 2
    fi
    home=$(mktemp -d /var/tmp/lexivor-release-home.XXXXXX)
    sealed=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" TZ=UTC LC_ALL=C.UTF-8 LANG=C.UTF-8
            LEXIVOR_RELEASE_SEALED=1 LEXIVOR_RELEASE_TAINTED="${tainted[*]}"
            LEXIVOR_GNUPGHOME="${GNUPGHOME:-$HOME/.gnupg}" /bin/bash "$top/scripts/release.sh")
    [[ -z $sign ]] || sealed+=(--sign "$sign")
    [[ -z $cert ]] || sealed+=(--sign-windows "$cert" "$cert_key")
    [[ -z $signatures ]] || sealed+=(--windows-signatures "$signatures")
    status=0
    if [[ ${#tainted[@]} -eq 0 ]]; then
        "${sealed[@]}" || status=$?
    else
        echo "release: /usr/local is hidden from the build (${tainted[*]})" >&2
        hide='mount -t tmpfs -o ro,mode=0755 lexivor-empty /usr/local && exec "$@"'
        if [[ $(id -u) -eq 0 ]]; then
            unshare --mount --propagation private /bin/sh -c "$hide" hide "${sealed[@]}" || status=$?
        elif unshare --user --map-root-user --mount true 2>/dev/null; then
            unshare --user --map-root-user --mount /bin/sh -c "$hide" hide "${sealed[@]}" || status=$?
        else
            echo "release: /usr/local holds files that could reach the build, and without root or user namespaces" \
                "it cannot be hidden: not building here" >&2
            status=2
        fi
    fi
    rm -rf "$home"
    exit "$status"
fi
umask 022

# Debian's tools, each as Debian's archive has it.
tools=(bash cmake cpack ninja g++ gcc x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-gcc-posix
       x86_64-w64-mingw32-windres i686-w64-mingw32-g++-posix i686-w64-mingw32-gcc-posix i686-w64-mingw32-windres
       makensis emcc node python3 tar gzip sha256sum dpkg-shlibdeps file osslsigncode git)
packages=()
for tool in "${tools[@]}"; do
    path=$(realpath "$(command -v "$tool" || echo "/usr/bin/$tool")")
    package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/bin/${path##*/}" 2>/dev/null || true)
    package=${package%%:*}
    [[ -n $package ]] || { echo "release: $path ($tool) is no Debian package's: not building with it" >&2; exit 2; }
    packages+=("$package")
done
foreign=$(scripts/not-debian.sh $(printf '%s\n' "${packages[@]}" | sort -u))
if [[ -n $foreign ]]; then
    while read -r package installed newest; do
        echo "release: $package $installed is not Debian's (its archive has ${newest/#-/no such package}): not" \
            "building with it (scripts/deps.sh release installs Debian's)" >&2
    done <<<"$foreign"
    exit 2
fi
# A key that is not there is found before the builds, not after them.
[[ -z $sign ]] || GNUPGHOME=$LEXIVOR_GNUPGHOME gpg --batch --quiet --list-secret-keys "$sign" >/dev/null ||
    { echo "release: no secret key $sign in the keyring to sign with" >&2; exit 2; }
if ! grep -q '^12\.' /etc/debian_version 2>/dev/null; then
    echo "release: releases are made on Debian 12; built elsewhere, the files will not match its checksums" >&2
fi

version=$(scripts/version.sh)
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
# on the PATH could compress the same bytes otherwise. It runs isolated where it is called here.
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
revision=${deb#lexivor_"$version"-}
revision=${revision%_amd64.deb}

# Signing, or attaching a release's signatures, happens inside the Windows packaging.
authenticode=""
windows_options=()
if [[ -n $cert ]]; then
    authenticode="$source/scripts/authenticode.sh;sign;$cert;$cert_key;$work/signatures"
    windows_options+=(--signed-windows)
elif [[ -n $signatures ]]; then
    mkdir "$work/signatures"
    tar -x -C "$work/signatures" --no-same-owner -f "$signatures"
    authenticode="$source/scripts/authenticode.sh;attach;$work/signatures"
    windows_options+=(--signed-windows)
fi
# Each edition is its preset of CMakePresets.json, built in a folder of the release's own; what only
# a release adds is given here. Both Windows editions alike: the folder each is built in, its
# preset, its name.
for edition in windows:windows-game:win64 windows32:windows32-game:win32; do
    IFS=: read -r folder preset bits <<<"$edition"
    step "$folder-build" bash -c "cmake -S '$source' --preset $preset -B '$work/$folder' \
        -DCMAKE_CXX_FLAGS='$maps' -DPython3_EXECUTABLE=$python '-DLEXIVOR_AUTHENTICODE=$authenticode' \
        && cmake --build '$work/$folder' -j $(nproc)"
    step "$folder-package" bash -c "cd '$work/$folder' && cpack"
    cp "$work/$folder/$name-$bits.zip" "$work/$folder/$name-$bits-setup.exe" "$dist/"
done
if [[ -n $cert ]]; then
    (cd "$work/signatures" && tar -c --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode=0644 \
        --mtime="@$SOURCE_DATE_EPOCH" -- *.p7) >"$dist/$name-windows-signatures.tar"
elif [[ -n $signatures ]]; then
    cp "$signatures" "$dist/$name-windows-signatures.tar"
fi

# The preset's environment for emscripten reaches its configuring; its building, in a folder the
# preset does not name, has the same from the fixed PATH of Debian's folders (Debian's node, which
# finds Debian's acorn, and Debian's Python).
step web-build bash -c "cmake -S '$source' --preset web -B '$work/web' \
    -DCMAKE_CXX_FLAGS='$maps' -DPython3_EXECUTABLE=$python \
    && cmake --build '$work/web' -j $(nproc) \
    && cmake --install '$work/web' --prefix '$work/web-site'"
step web-package "$python" -I "$source/cmake/make-zip.py" "$work/web-site" "$name-web" "$dist/$name-web.zip"

# What it was built with, for whoever rebuilds it.
"$python" -I "$source/scripts/build-record.py" --tainted "$LEXIVOR_RELEASE_TAINTED" "$version" "$commit" \
    "$SOURCE_DATE_EPOCH" >"$dist/$name.buildinfo"

mapfile -t files < <("$source/scripts/release-files.sh" "$version" --revision "$revision" "${windows_options[@]}")
(cd "$dist" && sha256sum -- "${files[@]}" >SHA256SUMS)
[[ -z $sign ]] || GNUPGHOME=$LEXIVOR_GNUPGHOME "$source/scripts/sign-release.sh" "$dist" "$sign"
echo "== dist/"
cat "$dist/SHA256SUMS"
