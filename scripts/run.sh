#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the optimized Tarnel a shop runs (the release preset,
# GCC, on every core) and starts it. Arguments are passed to tarnel.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Qt's offscreen platform (QT_QPA_PLATFORM=offscreen) needs no display: a headless start's.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen* ]]; then
  echo "Tarnel is a desktop application: start it from a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
  exit 1
fi

scripts/setup.sh
# The configure's report is shown only when it fails: its error names what is missing.
if ! configured=$(cmake --preset release 2>&1); then
  printf '%s\n' "$configured" >&2
  echo "The optimized build could not be configured (above)." >&2
  exit 1
fi
cmake --build --preset release --target tarnel
exec build/release/src/app/tarnel "$@"
