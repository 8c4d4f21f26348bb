#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the optimized Tarnel a shop runs (the release preset,
# GCC, on every core) and starts it. Arguments are passed to tarnel.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Tarnel is a desktop application: start it from a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
  exit 1
fi

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarnel
exec build/release/src/app/tarnel "$@"
