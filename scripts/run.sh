#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tarnel and starts it. Arguments are passed to tarnel.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Tarnel is a desktop application: start it from a graphical session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
  exit 1
fi

scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target tarnel
exec build/dev/src/app/tarnel "$@"
