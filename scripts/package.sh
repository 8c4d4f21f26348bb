#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine with what building the package needs, builds the optimized
# Tarnel (the release preset: GCC, -O2) and makes its Debian package,
# build/release/tarnel_<version>_<arch>.deb, whose version counts the commits of the checkout
# (cmake/BuildRevision.cmake). The package's path is the one line on
# standard output; the build reports on standard error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# As Debian's own package builds, under umask 022: the builder's own umask (a user's 002) would make
# the package's folders and its archive's members group-writable, and two builds of one commit differ.
umask 022
{
  # Only what the package's build needs: none of the tests' tools (clang, Xvfb, espeak-ng, Node).
  scripts/setup.sh --package
  # The version counts every commit of the history, which a shallow clone lacks.
  if [[ $(git rev-parse --is-shallow-repository 2>/dev/null) == true ]]; then
    git fetch --quiet --unshallow || { echo "The clone is shallow and its history could not be fetched: the package's version counts its commits." >&2; exit 1; }
  fi
  # Every time the package holds is the commit's, so that two builds of one commit make the same bytes.
  if SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then export SOURCE_DATE_EPOCH; else unset SOURCE_DATE_EPOCH; fi
  # The tests, benchmarks and fuzz targets are left out, as are the packages they need. A release
  # build already configured (scripts/test.sh's, with its tests) is configured once as it was: the
  # tests install nothing and change no compile of what the package holds, so configuring it
  # without them and back again would only cost two configures.
  options=(-DTARNEL_BUILD_TESTS=OFF -DTARNEL_BUILD_BENCHMARKS=OFF -DTARNEL_BUILD_FUZZERS=OFF)
  kept=()
  for option in TARNEL_BUILD_TESTS TARNEL_BUILD_BENCHMARKS TARNEL_BUILD_FUZZERS; do
    value=$(sed -n "s/^$option:BOOL=//p" build/release/CMakeCache.txt 2>/dev/null || true)
    [[ -n $value ]] && kept+=("-D$option=$value")
  done
  ((${#kept[@]} == 0)) || options=("${kept[@]}")
  # The configure's report is shown only when it fails: its error names what is missing.
  if ! configured=$(cmake --preset release "${options[@]}" 2>&1); then
    printf '%s\n' "$configured"
    echo "The optimized build could not be configured (above)." >&2
    exit 1
  fi
  # What the package installs.
  cmake --build --preset release --target tarnel tarnel_application tarnel_dictation tarnel_heif tarnel_pdfjoin \
    tarnel-pdf-pages tarnel_desktop_file tarnel_documents
  rm -f build/release/tarnel_*.deb
  (cd build/release && cpack -G DEB >/dev/null)
} >&2
shopt -s nullglob
debs=(build/release/tarnel_*_*.deb)
if ((${#debs[@]} != 1)); then
  echo "The package build made ${#debs[@]} packages instead of one." >&2
  exit 1
fi
echo "$root/${debs[0]}"
