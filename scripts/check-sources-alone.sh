#!/usr/bin/env bash
# Has clang parse each core source on its own, without precompiled headers: a unity batch or a
# precompiled header could hide a missing include. Run after scripts/test.sh (which configured the
# check preset); a check is redone only when its source or a header it includes changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset check >/dev/null
cmake --build --preset check --target tarnel_core_sources_alone
