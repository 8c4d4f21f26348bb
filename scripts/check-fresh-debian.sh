#!/usr/bin/env bash
# Proves the README's commands on a Debian 12 machine as a new developer meets it: a minimal root
# (debootstrap's minbase with git and ca-certificates, nothing else) where a clone of the commit runs
# the README's test command whole (scripts/test.sh: both builds, every test, the package and its
# checks), then the README's run command (scripts/run.sh), which starts `tarnel` on Qt's offscreen
# platform to its panel; a second start hands over to it, and it quits on SIGTERM. With --compare
# DEB the package the test command made there must be byte-identical to DEB, one built elsewhere
# from the same commit.
#
# The bootstrapped root, the packages it downloaded and its compiler cache are kept under the cache
# folder; each run installs and builds in a fresh copy of the root. A run that passed is remembered
# by the hash of everything that could need another package: the setup lists and every script, the
# CMake files and presets, the packaging, the test tools' npm lock, the QML modules and system
# headers the sources import, and the programs and fonts the tests name where they start them
# (missingProgram and missingFont). With none of them changed, a later run returns at once. Needs
# root (chroot, mounts). --force runs it anyway; --jobs N bounds the builds' jobs; --keep leaves the
# root in the cache folder's work/ for a look.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${TARNEL_FRESH_ROOT_CACHE:-/var/cache/tarnel-fresh-root}
force=false compare="" jobs="" keep=false
while (($# > 0)); do
  case "$1" in
    --force) force=true ;;
    --compare) compare=$(realpath "$2"); shift ;;
    --jobs) jobs=$2; shift ;;
    --keep) keep=true ;;
    *) echo "Usage: scripts/check-fresh-debian.sh [--force] [--compare DEB] [--jobs N] [--keep]" >&2; exit 2 ;;
  esac
  shift
done
if [[ $(id -u) -ne 0 ]]; then
  echo "The fresh-machine check makes a chroot: run it as root." >&2
  exit 1
fi

commit=$(git -C "$root" rev-parse HEAD)
key_inputs() {
  git -C "$root" ls-tree -r "$commit" | awk '$4 ~ /(^|\/)CMakeLists\.txt$|\.cmake$|^CMakePresets\.json$|^cmake\/|^scripts\/|^packaging\/|^tests\/mcp\/sdk\/package(-lock)?\.json$/'
  # Each grep's lines, none when it finds none (git grep's status 1).
  { git -C "$root" grep -h -ohE 'import +[A-Z][A-Za-z0-9.]*' "$commit" -- '*.qml' '*.js' '*.cpp' '*.h' || true; } | tr -s ' ' | sort -u
  { git -C "$root" grep -h -ohE '^#include <[^>]+>' "$commit" -- '*.cpp' '*.h' || true; } | sort -u
  { git -C "$root" grep -h -ohE 'missing(Program|Font)\("[^"]+", "[^"]+"\)' "$commit" -- tests bench fuzz || true; } | sort -u
}
key=$(key_inputs | sha256sum | cut -c1-16)
if ! $force && [[ -e $cache/passed/$key ]]; then
  echo "The fresh Debian 12 check passed for these setup lists, scripts, CMake files, imports and test tools on $(cat "$cache/passed/$key"); not run again."
  exit 0
fi

# Debian 12's archives as this machine's apt names them (one-line and deb822 sources alike): the
# release, its updates and its security fixes, each where this machine takes it from.
apt_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    sed -E 's/#.*//; s/\[[^]]*\]//' "$file" | awk '$1 == "deb" { print $2, $3 }'
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk 'function flush(  i, j) {
           if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no")
             for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print uris[i], suites[j]
           types = ""; enabled = ""; nu = 0; ns = 0
         }
         /^[[:space:]]*#/ { next }
         /^[[:space:]]*$/ { flush(); next }
         { field = tolower($1); sub(/:$/, "", field) }
         field == "types" { $1 = ""; types = $0 " " }
         field == "enabled" { enabled = $2 }
         field == "uris" { for (i = 2; i <= NF; i++) uris[++nu] = $i }
         field == "suites" { for (i = 2; i <= NF; i++) suites[++ns] = $i }
         END { flush() }' "$file"
  done
}
sources=$(apt_sources | awk '$2 ~ /^bookworm(-updates|-security)?$/ { sub(/\/$/, "", $1); print $1, $2 }' | awk '!seen[$0]++')
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
if [[ -z $mirror ]]; then
  echo "This machine's apt configuration (/etc/apt/sources.list and /etc/apt/sources.list.d/) names no Debian 12 (bookworm) archive: there is nowhere to bootstrap the fresh root from." >&2
  exit 1
fi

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
# As an installed machine's: the release with its updates and security fixes where this machine has
# them (the packages whose headers the build compiles against are this machine's versions).
awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$work/etc/apt/sources.list"
if ! grep -q ' bookworm-security ' "$work/etc/apt/sources.list"; then
  echo "This machine's apt configuration names no bookworm-security archive: the fresh root goes without the security fixes too."
fi
# It reaches the network as this machine does: through its resolver, trusting the certificate
# authorities it adds to Debian's (a proxy's, say), which npm's registry is reached through too.
cp /etc/resolv.conf "$work/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$work/usr/local/share/ca-certificates/"
  chroot "$work" update-ca-certificates >/dev/null
fi
# Packages installed in the root start no services.
printf '#!/bin/sh\nexit 101\n' >"$work/usr/sbin/policy-rc.d"
chmod 755 "$work/usr/sbin/policy-rc.d"
for point in proc sys dev dev/pts; do
  mount --bind "/$point" "$work/$point"
done
# Kept between runs, never what the machine has installed: the downloaded packages (each run still
# installs every one) and the builds' compiler cache (only the compilations' time; ccache takes
# sources over precompiled headers only with that sloppiness).
mkdir -p "$cache/ccache" "$work/root/.cache/ccache" "$cache/archives"
mount --bind "$cache/ccache" "$work/root/.cache/ccache"
mount --bind "$cache/archives" "$work/var/cache/apt/archives"

# A clone of the commit with its whole history (the package's version counts its commits), under a
# path, umask, time zone and locale that are not this machine's.
git clone --quiet --no-local --no-checkout "$root" "$work/srv/shop/tarnel"
git -C "$work/srv/shop/tarnel" checkout --quiet --detach "$commit"

inside() {
  chroot "$work" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TZ=America/Chicago LANG=C.UTF-8 ${jobs:+CMAKE_BUILD_PARALLEL_LEVEL=$jobs} \
    CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_MAXSIZE=30G \
    bash -c "umask 027 && cd /srv/shop/tarnel && $1"
}
started=$SECONDS
echo "In a minimal Debian 12 root: the README's test command, scripts/test.sh…"
inside scripts/test.sh || { echo "scripts/test.sh failed in the fresh root (above)." >&2; exit 1; }
debs=("$work"/srv/shop/tarnel/build/release/tarnel_*_*.deb)
built=${debs[0]}
# Kept beside the root, for a look after the run.
rm -f "$cache"/tarnel_*.deb
cp "$built" "$cache/"
echo "The test command passed in the fresh root ($((SECONDS - started)) s); its package $(basename "$built") is kept in $cache."
if [[ -n $compare ]]; then
  if ! cmp -s "$built" "$compare"; then
    echo "The package made in the fresh root differs from $compare." >&2
    exit 1
  fi
  echo "It is byte-identical to $compare."
fi

# The README's run command, on a fresh home with no desktop: tarnel starts offscreen, loads its
# application module and shows its first start's panel. The channel that later starts hand over to
# answers only from the event loop, after the panel is up, so a second start that is taken proves
# it; SIGTERM then quits it as a desktop's logout does.
echo "The README's run command, scripts/run.sh, started offscreen to its panel…"
inside 'home=$(mktemp -d) && export HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=offscreen &&
  mkdir -m 700 "$XDG_RUNTIME_DIR" || exit 1
  scripts/run.sh >"$home/run.log" 2>&1 &
  first=$!
  trap "kill -KILL $first 2>/dev/null" EXIT
  said() { cat "$home/run.log"; echo "$1"; exit 1; }
  # The build is there already (the test command made it): ten minutes is ample for its check.
  waited=0
  until [[ -n $(find "$XDG_RUNTIME_DIR" -type s -name instance 2>/dev/null) ]]; do
    kill -0 "$first" 2>/dev/null || said "tarnel ended before it listened for a second start."
    ((waited++ < 600)) || said "tarnel did not listen for a second start within ten minutes of scripts/run.sh starting."
    sleep 1
  done
  timeout 60 build/release/src/app/tarnel || said "A second start was not taken by the running tarnel within a minute."
  kill -TERM "$first"
  { sleep 60; kill -KILL "$first"; } 2>/dev/null &
  watchdog=$!
  status=0
  wait "$first" || status=$?
  kill "$watchdog" 2>/dev/null
  [[ $status != 137 ]] || said "tarnel did not end within a minute of SIGTERM."
  [[ $status == 0 ]] || said "tarnel ended with status $status on SIGTERM."
  cat "$home/run.log"' ||
  { echo "scripts/run.sh did not start tarnel to its panel in the fresh root (above)." >&2; exit 1; }
echo "Passed in $((SECONDS - started)) s."
date -u '+%F %R UTC, commit '"$commit" >"$cache/passed/$key"
release_mounts
$keep || rm -rf --one-file-system "$work"
