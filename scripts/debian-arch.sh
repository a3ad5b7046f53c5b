#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package on Debian's other release architectures, as Debian's cross-builders make it:
# for each architecture, in a never-used Debian root holding only build-essential, that
# architecture's cross compilers (crossbuild-essential-ARCH) and the Build-Depends for it (its
# libraries installed beside the root's own, Debian's multiarch), `dpkg-buildpackage
# --host-arch ARCH` builds the release's source package, and its build-time tests (ctest's label
# "tarball", the window's included, offscreen) run under qemu-user; i386 runs on the x86-64
# processor itself. Two architectures build at once, each with LEXIVOR_JOBS jobs (default 3).
# What each built is left in build/debian-RELEASE-ARCH/, its log in build/debian-arch-ARCH.log; the
# last lines are a table of the architectures, their tests and their times.
#
#   scripts/debian-arch.sh DIST [ARCH...]                        (as root)
#
# DIST is a release's dist/ (scripts/release.sh). Each builds on Debian 13 (trixie), whose release
# architectures these are (riscv64 came into Debian's archive with 13), but where the mirror lags:
# deb.debian.org as this machine reaches it holds neither Debian 13's newest point release nor any
# security update for s390x, ppc64el and armel, and apt is sent to files that are not there; those
# build on Debian 12 (bookworm) from its point release alone, with no security updates, whose
# libraries are there for every architecture. LEXIVOR_DEBIAN=RELEASE builds every one on RELEASE,
# with its security updates, where a mirror holds them all.
set -euo pipefail
cd "$(dirname "$0")/.."
all=(arm64 armel armhf i386 ppc64el riscv64 s390x)
[[ $# -ge 1 && -f $1/SHA256SUMS ]] || { echo "usage: $0 DIST [ARCH...] (as root; ARCH one of ${all[*]})" >&2; exit 2; }
dist=$1
shift
[[ $# -gt 0 ]] || set -- arm64 armhf i386 ppc64el riscv64 s390x
for arch; do
    [[ " ${all[*]} " == *" $arch "* ]] || { echo "$0: no such architecture $arch (one of ${all[*]})" >&2; exit 2; }
done
declare -A lagging=([s390x]=1 [ppc64el]=1 [armel]=1)
export LEXIVOR_JOBS=${LEXIVOR_JOBS:-3}
mkdir -p build

one() {
    local arch=$1 started=$SECONDS status=0 release=${LEXIVOR_DEBIAN:-trixie} security=""
    if [[ -z ${LEXIVOR_DEBIAN:-} && -n ${lagging[$arch]:-} ]]; then
        release=bookworm security=no
    fi
    echo "$release" >"build/debian-arch-$arch.release"
    LEXIVOR_NO_SECURITY=$security scripts/fresh-debian.sh "$release" --debian "$dist" --host-arch "$arch" \
        >"build/debian-arch-$arch.log" 2>&1 || status=$?
    echo "$status $((SECONDS - started))" >"build/debian-arch-$arch.result"
}
started=$SECONDS
running=0
for arch; do
    rm -f "build/debian-arch-$arch.result"
    echo "== $arch: started (log: build/debian-arch-$arch.log)"
    one "$arch" &
    if [[ $((running += 1)) -ge 2 ]]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-8s %-9s %-8s %-44s %s\n' ARCH DEBIAN BUILT "TESTS (dh_auto_test)" TIME
for arch; do
    read -r status seconds <"build/debian-arch-$arch.result"
    release=$(<"build/debian-arch-$arch.release")
    rm -f "build/debian-arch-$arch.result" "build/debian-arch-$arch.release"
    tests=$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "build/debian-arch-$arch.log" | tail -n 1)
    built=no
    if [[ $status -eq 0 ]] && ls "build/debian-$release-$arch"/lexivor_*_"$arch".deb >/dev/null 2>&1; then
        built=yes
    else
        failed=$((failed + 1))
        tail -n 30 "build/debian-arch-$arch.log" | sed "s/^/   $arch: /"
    fi
    printf '%-8s %-9s %-8s %-44s %s\n' "$arch" "$release" "$built" "${tests:-none}" "$((seconds / 60)) min $((seconds % 60)) s"
done
echo "all in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
[[ $failed -eq 0 ]] || { echo "$0: $failed of $# architectures failed" >&2; exit 1; }
