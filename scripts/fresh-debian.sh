#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves the README's steps on a never-used Debian, in the order it gives them: makes a minimal
# root of the given release with debootstrap and copies a fresh clone of this repository's HEAD
# into it; then, as root, starts scripts/play.sh under xvfb-run and checks that the game's window
# maps and that Esc ends it with exit code 0, runs scripts/test.sh with no display, and follows
# "Installing" both ways, its lines as written, uninstalling after (tests/package/readme_install.sh,
# which also puts a word list of one's own in place by the README's lines, and lives through the
# Debian package's upgrade with it). Given a package made by
# scripts/release.sh, it then installs that one with apt and starts the game from it.
# With --rebuild, it does none of that: it installs in the root, as root, the packages
# `scripts/deps.sh --list release` names (this script's, never the release's), and then, as an
# unprivileged user with no network, unpacks the release's source tarball and runs its
# scripts/release.sh there (given the release's Windows signatures, it attaches them as the
# release did); it copies the dist/ that gives into OUT. The tarball's scripts never run as root,
# nor anywhere but in that root. scripts/verify-release.sh calls it so, once the release's
# signature has held.
# With --debian and a release's dist/, it takes the Debian source package as Debian's machines do
# (tests/package/debian.sh, the tarball's own): builds it, with its tests, from the release's
# tarball as its .orig, in a root holding only build-essential and its Build-Depends; then, in a
# second never-used root, judges it with lintian and runs its autopkgtest against the package
# installed there. What it built and the logs are left in build/debian-RELEASE/.
# With --host-arch ARCH too, it cross-builds the source package for that other architecture of
# Debian's, with its tests under qemu-user, and judges nothing; what it built is left in
# build/debian-RELEASE-ARCH/ (scripts/debian-arch.sh runs it so for each architecture).
#
#   scripts/fresh-debian.sh bookworm|trixie|testing [RELEASED.deb]     (as root)
#   scripts/fresh-debian.sh bookworm --rebuild TARBALL OUT [--windows-signatures TAR]
#   scripts/fresh-debian.sh bookworm|trixie|testing --debian DIST [--host-arch ARCH]
#
# The release's debootstrap tarball and the packages it downloads are kept in LEXIVOR_CACHE
# (default /var/cache/lexivor) and reused by the next run; the roots are made in LEXIVOR_ROOTS
# (default /var/tmp); everything else it made, mounts and
# processes included, is gone when it ends, but for build/test-counts.RELEASE: what the test command
# counted there.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: $0 bookworm|trixie|testing [RELEASED.deb] | RELEASE --debian DIST [--host-arch ARCH]
       $0 bookworm --rebuild TARBALL OUT [--windows-signatures TAR]"
release=${1:-}
released=${2:-}
rebuild=""
debian=""
host_arch=""
if [[ $released == --rebuild ]]; then
    [[ $# -eq 4 || ($# -eq 6 && $5 == --windows-signatures) ]] || { echo "$usage" >&2; exit 2; }
    rebuild=$(realpath "$3") out=$(realpath "$4") signatures=${6:+$(realpath "$6")}
    released=""
    [[ -f $rebuild && ! -e $out ]] || { echo "$0: no tarball $rebuild, or $out is there already" >&2; exit 2; }
elif [[ $released == --debian ]]; then
    debian=$(realpath "${3:?$0: --debian needs a release\'s dist folder}")
    released=""
    [[ $# -eq 3 || ($# -eq 5 && $4 == --host-arch) ]] || { echo "$usage" >&2; exit 2; }
    host_arch=${5:-}
    [[ -f $debian/SHA256SUMS ]] || { echo "$0: no SHA256SUMS in $debian" >&2; exit 2; }
fi
case "$release" in
    bookworm | trixie | testing) ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
[[ -z $released || -f $released ]] || { echo "$0: no package $released" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }

scripts/deps.sh fresh
mirror=http://deb.debian.org/debian
cache=${LEXIVOR_CACHE:-/var/cache/lexivor}
tarball=$cache/debootstrap-$release-minbase.tgz
debs=$cache/debs-$release
mkdir -p "$cache" "$debs"
# This debootstrap may be older than the release: every release since trixie is built like sid.
script=/usr/share/debootstrap/scripts/$release
[[ -e $script ]] || script=/usr/share/debootstrap/scripts/sid

roots=()
cleanup() {
    local process root mount
    for root in "${roots[@]}"; do
        for process in /proc/[0-9]*; do
            [[ $(readlink "$process/root" 2>/dev/null) == "$root" ]] && kill -KILL "${process#/proc/}" 2>/dev/null
        done
        sleep 1
        for mount in $(awk -v root="$root" 'index($2, root) == 1 { print $2 }' /proc/self/mounts | sort -r); do
            umount -l "$mount" || true
        done
        rm -rf --one-file-system "$root"
    done
}
trap cleanup EXIT

# A new root of the release in $root, with its special file systems mounted.
new_root() {
    root=$(mktemp -d "${LEXIVOR_ROOTS:-/var/tmp}/lexivor-fresh-debian.XXXXXX")
    roots+=("$root")
    started=$SECONDS
    # Two runs at once download the release's packages once: the second waits for the first.
    (
        flock 9
        if [[ ! -s $tarball ]]; then
            echo "== debootstrap $release: downloading its packages into $tarball"
            debootstrap --variant=minbase --make-tarball="$tarball.part" "$release" "$root/make" "$mirror" "$script" \
                >"$cache/debootstrap-$release.log"
            mv "$tarball.part" "$tarball"
            rm -rf "$root/make"
        fi
    ) 9>"$tarball.lock"
    echo "== debootstrap $release into $root"
    debootstrap --variant=minbase --unpack-tarball="$tarball" "$release" "$root" "$mirror" "$script" \
        >"$root.debootstrap.log" || { tail -n 20 "$root.debootstrap.log"; exit 1; }
    rm -f "$root.debootstrap.log"
    echo "   $((SECONDS - started)) s"

    # The root a mount of its own, as in a container: unshare, which gives a test's screen reader a
    # PID namespace of its own, makes / private first, and a / that is no mount point refuses that.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
    # Downloads are kept for the next run; what is installed is not.
    mount --bind "$debs" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # With the security updates, as any installed Debian has them: what a build compiles against
    # (the C library's headers) comes from there as soon as Debian mends it.
    [[ -n ${LEXIVOR_NO_SECURITY:-} ]] ||
        echo "deb http://deb.debian.org/debian-security $release-security main" >>"$root/etc/apt/sources.list"
    if [[ $release == testing ]]; then
        # The archive's testing Release file may have expired while testing stood still.
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99lexivor-testing"
    fi
    mkdir -p "$root/var/cache/apt/archives/partial"
    chroot "$root" chown _apt /var/cache/apt/archives/partial
}
new_root
# Roots of one release share its downloads: each waits for the other's apt to be done with them.
exec {cache_lock}>"$cache/debs-$release.lock"
with_cache() { flock "$cache_lock" && "$@"; local status=$?; flock -u "$cache_lock"; return "$status"; }

if [[ -n $debian ]]; then
    source_tarball=$(awk '$2 ~ /^lexivor-[0-9.]+\.tar\.gz$/ { print $2 }' "$debian/SHA256SUMS")
    kept=build/debian-$release${host_arch:+-$host_arch}
    rm -rf "$kept"
    mkdir -p "$kept"
    # The tarball's own test, run in each root as root, from the tarball unpacked there.
    debian_step() {
        mkdir -p "$root/root/src"
        tar -x -C "$root/root/src" -f "$debian/$source_tarball"
        chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
            ${LEXIVOR_JOBS:+LEXIVOR_JOBS=$LEXIVOR_JOBS} /bin/bash -c \
            "cd /root/src/${source_tarball%.tar.gz} && tests/package/debian.sh $1" </dev/null
    }
    echo "== $release${host_arch:+ for $host_arch}: the source package built from $source_tarball, with its tests, with build-essential and its Build-Depends only"
    started=$SECONDS
    cp "$debian/$source_tarball" "$root/root/"
    debian_step "build /root/$source_tarball /root/out $host_arch"
    cp "$root"/root/out/* "$kept/"
    echo "   $((SECONDS - started)) s, with the installs"
    [[ -z $host_arch ]] || exit 0
    cleanup
    roots=()
    new_root
    echo "== $release: lintian, and autopkgtest against the package installed in another never-used root"
    started=$SECONDS
    mkdir "$root/root/out"
    cp "$kept"/* "$root/root/out/"
    status=0
    debian_step "judge /root/out" || status=$?
    cp "$root/root/out/autopkgtest.log" "$kept/" 2>/dev/null || true
    echo "   $((SECONDS - started)) s, with the installs"
    exit "$status"
fi

if [[ -n $rebuild ]]; then
    echo "== $release: the release rebuilt from its source tarball alone, by an unprivileged user"
    started=$SECONDS
    mapfile -t packages < <(scripts/deps.sh --list release)
    with_cache chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive /bin/bash -c \
        'apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@" &&
         useradd --create-home --user-group builder' installs "${packages[@]}" </dev/null \
        >"$cache/rebuild-$release.log" 2>&1 || { tail -n 40 "$cache/rebuild-$release.log"; exit 1; }
    echo "   ${#packages[@]} packages installed in $((SECONDS - started)) s"
    home=$root/home/builder
    # mktemp made the root for root alone.
    chmod 0755 "$root"
    install -o "$(chroot "$root" id -u builder)" -g "$(chroot "$root" id -g builder)" -m 0644 "$rebuild" \
        ${signatures:+"$signatures"} "$home/"
    user=$(chroot "$root" id -u builder):$(chroot "$root" id -g builder)
    tarball=${rebuild##*/}
    attach=${signatures:+--windows-signatures /home/builder/${signatures##*/}}
    started=$SECONDS
    unshare --net chroot --userspec="$user" "$root" /usr/bin/env -i HOME=/home/builder \
        PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 /bin/bash -c \
        "cd /home/builder && tar -x -z -f '$tarball' && cd '${tarball%.tar.gz}' && scripts/release.sh $attach" \
        </dev/null || { echo "$0: the release's build failed in the root" >&2; exit 1; }
    echo "   built in $((SECONDS - started)) s"
    cp -r "$home/${tarball%.tar.gz}/dist" "$out"
    exit 0
fi

git clone --quiet --no-hardlinks . "$root/root/lexivor"

inside() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI=true /bin/bash -c "cd /root/lexivor && $1" </dev/null
}

# The harness's own X server and hands, which the README's steps do not install for themselves.
with_cache inside 'mkdir -p /var/cache/apt/archives/partial && chown _apt /var/cache/apt/archives/partial
    apt-get update -qq && apt-get install -y -qq --no-install-recommends xvfb xauth xdotool' \
    >"$cache/harness-$release.log" 2>&1 || { tail -n 40 "$cache/harness-$release.log"; exit 1; }

echo "== $release: the README's steps, as written, as root: first scripts/play.sh, under xvfb-run"
started=$SECONDS
cat >"$root/root/play-check.sh" <<'EOF'
set -eu
scripts/play.sh &
game=$!
until window=$(xdotool search --onlyvisible --name '^Lexivor - Word No'); do
    kill -0 $game 2>/dev/null || { echo "the game ended before its window mapped" >&2; exit 1; }
    sleep 1
done
xdotool windowfocus --sync "${window%%$'\n'*}" key Escape
wait $game
echo "   the window mapped; Esc ended the game with exit code 0"
EOF
inside 'xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" bash /root/play-check.sh' >"$cache/play-$release.log" 2>&1 ||
    { tail -n 40 "$cache/play-$release.log"; exit 1; }
tail -n 1 "$cache/play-$release.log"
echo "   $((SECONDS - started)) s"

echo "== $release: scripts/test.sh, with no display"
started=$SECONDS
inside 'scripts/test.sh'
echo "   $((SECONDS - started)) s"
mkdir -p build
cp "$root/root/lexivor/build/test-counts" "build/test-counts.$release"

echo "== $release: Installing and uninstalling, both ways"
started=$SECONDS
inside 'tests/package/readme_install.sh'
echo "   $((SECONDS - started)) s"
if [[ -n $released ]]; then
    echo "== $release: the released package"
    cp "$released" "$root/root/"
    inside "tests/package/release_deb.sh /root/$(basename "$released")"
fi
read -r passed failed <"build/test-counts.$release"
echo "== $release: the README's play, test, install and uninstall steps work on a fresh root; its tests: $passed passed, $failed failed"
