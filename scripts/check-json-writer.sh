#!/usr/bin/env bash
# Every JSON text in the application is written by writeJson, the one writer that knows exact
# numbers; nlohmann's dump() would write them as binary objects or refuse them. Fails when any
# source under src/ calls dump().
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if calls=$(grep -rnE --include='*.h' --include='*.cpp' '(\.|->)dump[[:space:]]*\(' "$root/src"); then
    echo "JSON must be written with writeJson (core/common/Json.h), not dump():" >&2
    echo "$calls" >&2
    exit 1
fi
