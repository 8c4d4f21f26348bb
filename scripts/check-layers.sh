#!/usr/bin/env bash
# The core's folders depend one way: common on nothing above it, and no two domains on each
# other. Fails on any include that breaks this.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root/src/core"

# "from to" for every include of one core folder by another.
edges=$(grep -rE --include='*.h' --include='*.cpp' '^#include "core/[^/]+/' . |
    sed -E 's|^\./([^/]+)/[^:]*:#include "core/([^/]+)/.*|\1 \2|' |
    awk '$1 != $2' | sort -u)

failed=0
while read -r from to; do
    [ -z "$from" ] && continue
    if [ "$from" = common ]; then
        echo "common must not include $to/: it depends on nothing above it" >&2
        failed=1
    fi
    if grep -qx "$to $from" <<<"$edges" && [[ "$from" < "$to" ]]; then
        echo "$from/ and $to/ include each other: give them one direction" >&2
        failed=1
    fi
done <<<"$edges"
exit "$failed"
