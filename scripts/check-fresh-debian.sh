#!/usr/bin/env bash
# Proves the README's commands on a Debian 12 machine as a new shop meets it: a minimal root
# (debootstrap's minbase with git and ca-certificates, nothing else) where a clone of the commit
# makes the Debian package (scripts/package.sh, which installs only the package's list), the
# README's run command builds `tarnel`, and the whole list (scripts/setup.sh) installs and both of
# the test command's builds configure. With --compare DEB the package made there must be
# byte-identical to DEB, one built elsewhere from the same commit.
#
# The bootstrapped root is kept under the cache folder and copied for each run. A run that passed is
# remembered by the hash of what decides it (the setup script, every CMake file, the presets, this
# script and the package script at the commit): with none of them changed, a later run returns at
# once. Needs root (chroot, mounts). --force runs it anyway; --jobs N bounds the build's jobs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${TARNEL_FRESH_ROOT_CACHE:-/var/cache/tarnel-fresh-root}
force=false compare="" jobs=""
while (($# > 0)); do
  case "$1" in
    --force) force=true ;;
    --compare) compare=$(realpath "$2"); shift ;;
    --jobs) jobs=$2; shift ;;
    *) echo "Usage: scripts/check-fresh-debian.sh [--force] [--compare DEB] [--jobs N]" >&2; exit 2 ;;
  esac
  shift
done
if [[ $(id -u) -ne 0 ]]; then
  echo "The fresh-machine check makes a chroot: run it as root." >&2
  exit 1
fi

commit=$(git -C "$root" rev-parse HEAD)
key=$(git -C "$root" ls-tree -r HEAD | awk '$4 ~ /(^|\/)CMakeLists\.txt$|\.cmake$|^CMakePresets\.json$|^scripts\/(setup|package|check-fresh-debian)\.sh$/' |
  sha256sum | cut -c1-16)
if ! $force && [[ -e $cache/passed/$key ]]; then
  echo "The fresh Debian 12 check passed for these setup lists, CMake files and presets on $(cat "$cache/passed/$key"); not run again."
  exit 0
fi

# Debian's mirror as this machine's apt names it.
mirror=$(grep -rhoE '^(URIs:[[:space:]]*|deb[[:space:]]+)https?://[^[:space:]]+/debian/?([[:space:]]|$)' \
  /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^[:space:]]+' | head -1 || true)
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
security=${mirror%/debian}/debian-security

mkdir -p "$cache/passed"
if [[ ! -x $cache/base/usr/bin/git ]]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
  rm -rf "$cache/base.partial"
  echo "Bootstrapping a minimal Debian 12 root from $mirror…"
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$cache/base.partial" "$mirror" >"$cache/debootstrap.log"
  mv "$cache/base.partial" "$cache/base"
fi

work=$cache/work
# Every mount under the work root goes before it is removed, also one a killed run left: the removal
# must never reach this machine's /dev, /proc or /sys.
release_mounts() {
  findmnt -rn -o TARGET | awk -v work="$work/" 'index($0, work) == 1' | sort -r | while read -r point; do
    umount -l "$point"
  done
}
trap release_mounts EXIT
release_mounts
rm -rf --one-file-system "$work"
cp -a "$cache/base" "$work"
# As an installed machine's: the release with its updates and security fixes (the packages whose
# headers the build compiles against are this machine's versions).
printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n' \
  "$mirror" "$mirror" "$security" >"$work/etc/apt/sources.list"
cp /etc/resolv.conf "$work/etc/resolv.conf"
# Packages installed in the root start no services.
printf '#!/bin/sh\nexit 101\n' >"$work/usr/sbin/policy-rc.d"
chmod 755 "$work/usr/sbin/policy-rc.d"
for point in proc sys dev dev/pts; do
  mount --bind "/$point" "$work/$point"
done
# The build's compiler cache is kept between runs: only the compilations' time, never what the
# machine has installed.
mkdir -p "$cache/ccache" "$work/root/.cache/ccache"
mount --bind "$cache/ccache" "$work/root/.cache/ccache"

# A clone of the commit with its whole history (the package's version counts its commits), under a
# path, umask, time zone and locale that are not this machine's.
git clone --quiet --no-local --no-checkout "$root" "$work/srv/shop/tarnel"
git -C "$work/srv/shop/tarnel" checkout --quiet --detach "$commit"

inside() {
  chroot "$work" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TZ=America/Chicago LANG=C.UTF-8 ${jobs:+CMAKE_BUILD_PARALLEL_LEVEL=$jobs} \
    bash -c "umask 027 && cd /srv/shop/tarnel && $1"
}
started=$SECONDS
echo "In a minimal Debian 12 root: scripts/package.sh (its setup installs the package's list)…"
deb=$(inside scripts/package.sh) || { echo "scripts/package.sh failed in the fresh root (above)." >&2; exit 1; }
built="$work$deb"
# Kept beside the root, for a look after the run.
rm -f "$cache"/tarnel_*.deb
cp "$built" "$cache/"
echo "The fresh root made $(basename "$built") ($((SECONDS - started)) s), kept in $cache."
if [[ -n $compare ]]; then
  if ! cmp -s "$built" "$compare"; then
    echo "The package made in the fresh root differs from $compare." >&2
    exit 1
  fi
  echo "It is byte-identical to $compare."
fi
echo "The README's run command builds tarnel and starts it…"
inside 'DISPLAY=:99 scripts/run.sh --version' || { echo "scripts/run.sh failed in the fresh root (above)." >&2; exit 1; }
echo "The whole list (scripts/setup.sh) and the test command's two configures…"
inside 'scripts/setup.sh && cmake --preset check >/dev/null && cmake --preset release >/dev/null' ||
  { echo "The whole list or a configure failed in the fresh root (above)." >&2; exit 1; }
echo "Passed in $((SECONDS - started)) s."
date -u '+%F %R UTC, commit '"$commit" >"$cache/passed/$key"
release_mounts
rm -rf --one-file-system "$work"
