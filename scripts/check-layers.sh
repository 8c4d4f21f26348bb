#!/usr/bin/env bash
# The core's folders depend one way: common on nothing above it, and no two domains on each
# other. The application's folders follow its layering: the models' shared layer (models/ itself)
# on no feature folder, the store of the quotes' sellers (models/sellers/) on none of the models
# that use it, platform/ on nothing above it, the models never on shell/, panel/ never on
# the application model, and shell/ included by the application's entry only. Fails on any
# include that breaks this.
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

cd "$root/src/app"
# "file included" for every include of an application file, both relative to src/app.
app_edges=$(grep -rE --include='*.h' --include='*.cpp' '^#include "app/' . |
    sed -E 's|^\./([^:]*):#include "app/([^"]*)".*|\1 \2|' | sort -u)

while read -r file included; do
    [ -z "$file" ] && continue
    problem=
    case "$file" in
        models/*/*) ;;
        models/*)
            case "$included" in
                models/*/*) problem="the models' shared layer depends on no feature folder" ;;
            esac ;;
    esac
    case "$file" in
        models/sellers/*)
            case "$included" in
                models/sellers/*) ;;
                models/*/*) problem="the store of the quotes' sellers stands under the models that use it" ;;
            esac ;;
    esac
    case "$file" in
        platform/*)
            case "$included" in
                models/* | shell/* | panel/* | theme/* | pictures/*)
                    problem="platform/ holds the Linux layers and includes nothing above it" ;;
            esac ;;
        models/*)
            case "$included" in
                shell/*) problem="the models never include the shell" ;;
            esac ;;
        panel/*)
            case "$included" in
                models/app/*) problem="panel/ reaches the application model through what it is given, not AppModel" ;;
            esac ;;
    esac
    case "$included" in
        shell/*)
            case "$file" in
                shell/* | ApplicationModule.cpp | main.cpp) ;;
                *) [ -n "$problem" ] || problem="only the entry of the application includes the shell" ;;
            esac ;;
    esac
    if [ -n "$problem" ]; then
        echo "src/app/$file includes app/$included: $problem" >&2
        failed=1
    fi
done <<<"$app_edges"
exit "$failed"
