#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves that a release is the same whoever makes it: runs scripts/release.sh in two fresh clones
# of HEAD, a full one and a shallow one, at different paths (the second on a tmpfs where there is
# one, so that folders list their files in another order too), with different umasks, time zones
# and locales, and fails on any difference, naming the files that differ and showing how, with
# diffoscope. Both sign the Windows edition with the same throwaway Authenticode certificate, which
# osslsigncode then checks. The first build runs under strace, and every package whose program it
# ran or whose file it read must be in its build record (record_covers.py); the second is given a
# hostile environment (a CXX and a CC that are no Debian compiler, a sitecustomize.py on PYTHONPATH,
# CFLAGS, and, where it can be planted in a mount namespace of the test's own, a .pth file in
# /usr/local's Python folder), none of which may reach it. The first build's dist/, signed with a
# throwaway OpenPGP key, is kept in build/release-dist/ for what comes after, with that key as
# build/release-key.asc.
#   tests/release/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
scripts/deps.sh reproduce

first=$(mktemp -d /var/tmp/lexivor-release.XXXXXX)
other=/dev/shm
[[ -w $other && $(stat -f -c %T "$other") == tmpfs ]] || other=/var/tmp
second=$(mktemp -d "$other/lexivor-release-elsewhere.XXXXXX")
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
finish() {
    gpgconf --kill all 2>/dev/null || true
    rm -rf "$first" "$second" "$work"
}
trap finish EXIT
mkdir -m 700 "$GNUPGHOME"
openssl req -x509 -newkey rsa:3072 -nodes -keyout "$work/authenticode.key" -out "$work/authenticode.pem" -days 36500 \
    -subj "/CN=Lexivor test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
signing=(--sign-windows "$work/authenticode.pem" "$work/authenticode.key")

# What must not reach the second build: each leaves a mark where it runs.
hostile=$work/hostile
mkdir "$hostile"
printf "open('%s/ran', 'a').write('sitecustomize.py\\\\n')\n" "$hostile" >"$hostile/sitecustomize.py"
for compiler in c++ cc; do
    printf '#!/bin/sh\necho %s >>%s/ran\nexec /usr/bin/%s "$@"\n' "$compiler" "$hostile" "$compiler" >"$hostile/$compiler"
    chmod +x "$hostile/$compiler"
done
site=/usr/local/lib/python$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')/dist-packages
planting=()
if [[ $(id -u) -eq 0 && -d $site ]]; then
    printf '%s\n' "mount -t tmpfs planted '$site'" \
        "echo \"import os; open('$hostile/ran', 'a').write('a .pth file in /usr/local\\\\\\\\n')\" >'$site/planted.pth'" \
        'exec "$@"' >"$work/plant.sh"
    planting=(unshare --mount --propagation private /bin/sh "$work/plant.sh")
fi

commit=$(git rev-parse HEAD)
git clone --quiet --no-local . "$first/lexivor"
git clone --quiet --depth 1 "file://$top" "$second/a/longer/path/to/lexivor"
for clone in "$first/lexivor" "$second/a/longer/path/to/lexivor"; do
    git -C "$clone" checkout --quiet "$commit"
done

echo "== release in $first/lexivor"
started=$SECONDS
(cd "$first/lexivor" && umask 022 && TZ=UTC LANG=C.UTF-8 strace -f -z -qq --seccomp-bpf -e trace=execve,openat \
    -e signal=none -o "$work/trace" scripts/release.sh "${signing[@]}" >release.log 2>&1) ||
    { tail -n 40 "$first/lexivor/release.log"; exit 1; }
echo "   $((SECONDS - started)) s"
echo "== release in $second/a/longer/path/to/lexivor (shallow), umask 077, TZ Pacific/Kiritimati, LANG de_DE," \
    "and a hostile environment"
started=$SECONDS
(cd "$second/a/longer/path/to/lexivor" && umask 077 && TZ=Pacific/Kiritimati LANG=de_DE.UTF-8 LC_ALL= \
    PYTHONPATH=$hostile CXX=$hostile/c++ CC=$hostile/cc CFLAGS=-DHOSTILE CXXFLAGS=-DHOSTILE \
    "${planting[@]}" scripts/release.sh "${signing[@]}" >release.log 2>&1) ||
    { tail -n 40 "$second/a/longer/path/to/lexivor/release.log"; exit 1; }
echo "   $((SECONDS - started)) s"
if [[ -e $hostile/ran ]]; then
    echo "FAIL: the caller's surroundings reached the build: $(sort -u "$hostile/ran" | paste -sd ' ')" >&2
    exit 1
fi
grep -q "left out of the build, as the caller's: .*CXX.*PYTHONPATH" "$second/a/longer/path/to/lexivor/release.log" ||
    { echo "FAIL: the release did not name the caller's CXX and PYTHONPATH it left out" >&2; exit 1; }
echo "   CXX, CC, CFLAGS, PYTHONPATH${planting:+ and a .pth file in $site}: none reached the build, and it said so"

a=$first/lexivor/dist
b=$second/a/longer/path/to/lexivor/dist
paste -d ' ' <(awk '{ print $1 }' "$a/SHA256SUMS") <(cat "$b/SHA256SUMS")
differ=()
for file in $(cd "$a" && ls) $(cd "$b" && ls); do
    cmp -s "$a/$file" "$b/$file" || differ+=("$file")
done
mkdir -p build
rm -rf build/release-dist
cp -r "$a" build/release-dist
echo "== the build record names every package the first build used"
/usr/bin/python3 -I tests/release/record_covers.py "$work/trace" "$a"/lexivor-*.buildinfo
echo "== the Windows edition's Authenticode signatures"
for zip in "$a"/lexivor-*-win*.zip; do
    mkdir -p "$work/zip/${zip##*/}"
    (cd "$work/zip/${zip##*/}" && unzip -q "$zip")
done
for program in "$work"/zip/*/*/Lexivor.exe "$a"/lexivor-*-win*-setup.exe; do
    osslsigncode verify -CAfile "$work/authenticode.pem" -in "$program" >"$work/osslsigncode.log" 2>&1 ||
        { tail -n 20 "$work/osslsigncode.log"; echo "FAIL: $program is not signed by the test's certificate" >&2; exit 1; }
    echo "   signed: ${program#"$work/zip/"}"
done
if [[ ${#differ[@]} -ne 0 ]]; then
    for file in $(printf '%s\n' "${differ[@]}" | sort -u); do
        echo "== $file differs between the two builds:"
        diffoscope --no-progress --text - "$a/$file" "$b/$file" | head -n 300 || true
    done
    echo "FAIL: the two releases differ" >&2
    exit 1
fi
gpg --batch --quiet --passphrase '' --quick-gen-key "Lexivor test release key <release@lexivor.invalid>" ed25519 sign \
    never 2>/dev/null
signer=$(gpg --batch --quiet --with-colons --list-keys | awk -F: '$1 == "fpr" { print $10; exit }')
scripts/sign-release.sh build/release-dist "$signer" >/dev/null
gpg --batch --quiet --armor --export "$signer" >build/release-key.asc
echo "== both releases are the same, byte for byte; dist/ kept in build/release-dist, signed by build/release-key.asc"
