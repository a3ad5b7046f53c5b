#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian source package as Debian's own machines take it, in a never-used Debian root, as root
# (scripts/fresh-debian.sh RELEASE --debian DIST runs it there, twice, each time in a new root):
#   debian.sh build TARBALL OUT [ARCH]
#                                 with nothing installed but build-essential, installs the
#                                 Build-Depends the source package names and nothing else, builds
#                                 it from TARBALL as its .orig, with its tests (dh_auto_test), and
#                                 leaves the source package and the packages in OUT; given another
#                                 of Debian's architectures, cross-builds it for that one as
#                                 Debian's cross-builders do (its cross compilers and its
#                                 libraries installed beside this machine's), and its tests run
#                                 under qemu-user
#   debian.sh judge OUT           lintian --pedantic -I -E on the source package and the package,
#                                 which must find nothing; then autopkgtest runs debian/tests/
#                                 against the package installed with only what its tests depend on
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
quietly() { "$@" >"$log" 2>&1 || { tail -n 60 "$log"; fail "$*"; }; }
# The downloads' folder is shared with other roots of the release (scripts/fresh-debian.sh), whose
# apt may hold it for a while: wait for it rather than fail.
apt_get() {
    local tries=0
    until apt-get "$@" >"$log" 2>&1; do
        grep -q 'Unable to lock' "$log" && [[ $((tries += 1)) -lt 60 ]] || { tail -n 60 "$log"; fail "apt-get $*"; }
        sleep 10
    done
}
apt_get update

case ${1:-} in
    build)
        tarball=$(realpath "$2")
        out=$(mkdir -p "$3" && realpath "$3")
        arch=${4:-}
        host=()
        if [[ -n $arch ]]; then
            dpkg --add-architecture "$arch"
            apt_get update
            host=(--host-architecture "$arch" -P cross)
            apt_get install -y --no-install-recommends build-essential "crossbuild-essential-$arch"
        else
            apt_get install -y --no-install-recommends build-essential
        fi
        work=$(mktemp -d)
        name=$(basename "$tarball" .tar.gz)
        cp "$tarball" "$work/lexivor_${name#lexivor-}.orig.tar.gz"
        tar -x -C "$work" -f "$tarball"
        cd "$work/$name"
        before=$(dpkg-query -W -f='${Package}\n' | wc -l)
        apt_get build-dep -y --no-install-recommends "${host[@]}" .
        echo "   the Build-Depends: $(($(dpkg-query -W -f='${Package}\n' | wc -l) - before)) packages installed"
        # In parallel, as Debian's build daemons build (LEXIVOR_JOBS jobs, or one for each core).
        DEB_BUILD_OPTIONS=parallel=${LEXIVOR_JOBS:-$(nproc)} quietly dpkg-buildpackage -us -uc ${arch:+-a "$arch" -Pcross}
        grep -E '^[0-9]+% tests passed' "$log" | sed 's/^/   dh_auto_test: /'
        cp ../lexivor_* ../lexivor-dbgsym_* "$out/"
        echo "   built: $(cd "$out" && ls -- *.dsc *.deb | tr '\n' ' ')"
        ;;
    judge)
        out=$(realpath "$2")
        apt_get install -y --no-install-recommends lintian autopkgtest
        # Debian 12's lintian knows its own policy at the newest, not Debian 13's, which the package
        # follows.
        suppress=()
        if grep -q '^12\.' /etc/debian_version; then suppress=(--suppress-tags newer-standards-version); fi
        lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental "${suppress[@]}" \
            "$out"/lexivor_*.dsc "$out"/lexivor_*.deb >"$log" 2>&1 || { cat "$log"; fail "lintian"; }
        echo "   lintian --pedantic -I -E${suppress[*]:+ ${suppress[*]}}: $(grep -vc 'running with root privileges' "$log") tags"
        work=$(mktemp -d)
        dpkg-source -x "$out"/lexivor_*.dsc "$work/source" >/dev/null 2>&1
        # As root, as Debian's runners run it, so that the test that needs root runs too.
        status=0
        autopkgtest "$out"/lexivor_*_amd64.deb "$work/source" -- null >"$out/autopkgtest.log" 2>&1 || status=$?
        sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$out/autopkgtest.log" | grep -E '^[^ ]+ +(PASS|FAIL|SKIP|FLAKY)' |
            sed 's/^/   autopkgtest: /'
        [[ $status -eq 0 ]] || { tail -n 80 "$out/autopkgtest.log"; fail "autopkgtest (exit status $status)"; }
        ;;
    *) echo "usage: $0 build TARBALL OUT | judge OUT" >&2; exit 2 ;;
esac
