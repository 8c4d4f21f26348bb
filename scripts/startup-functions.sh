#!/usr/bin/env bash
# Writes src/app/startup-functions.txt: the functions of the application module that a start runs,
# up to the panel drawn over a warm catalog and a query typed into it, as the start benchmark does
# it, recorded by callgrind. The link puts them together at the start of the module's code (see
# src/app/CMakeLists.txt). Run it again after large changes to what a start does:
#   scripts/startup-functions.sh [build folder, build/release by default]
# It needs valgrind, and the build's `tarnel` and `tarnel_start_bench`.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
module=$build/src/app/libtarnel_application.so
bench=$build/bench/tarnel_start_bench
for needed in "$module" "$bench"; do
  [[ -e "$needed" ]] || { echo "startup-functions: $needed is not built." >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "startup-functions: valgrind is not installed." >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/under-callgrind.sh" <<EOF
#!/bin/sh
exec valgrind --tool=callgrind --demangle=no --callgrind-out-file=$work/callgrind.out "\$1"
EOF
chmod +x "$work/under-callgrind.sh"

TARNEL_START_BENCH_WRAPPER="$work/under-callgrind.sh" dbus-run-session -- "$root/scripts/with-test-keyring.sh" \
  "$root/scripts/with-x11-session.sh" "$bench" >"$work/bench.log" 2>&1 || {
  cat "$work/bench.log" >&2
  exit 1
}
[[ -s "$work/callgrind.out" ]] || { echo "startup-functions: callgrind wrote nothing." >&2; exit 1; }

# Every function of the module that ran or was called, in the order the profile names them. Names
# are compressed: "(n) name" defines n, "(n)" refers to it.
python3 - "$work/callgrind.out" "$(basename "$module")" "$root/src/app/startup-functions.txt" <<'EOF'
import re
import sys

profile, module, output = sys.argv[1:]
objects, functions = {}, {}
current = called = None
ran = {}


def named(table, text):
    match = re.match(r"\((\d+)\)(?: (.*))?", text)
    if not match:
        return text
    if match.group(2):
        table[match.group(1)] = match.group(2)
    return table.get(match.group(1))


for line in open(profile, errors="replace"):
    line = line.rstrip("\n")
    if line.startswith("ob="):
        current, called = named(objects, line[3:]), None
    elif line.startswith("cob="):
        called = named(objects, line[4:])
    elif line.startswith("fn=") or line.startswith("cfn="):
        name = named(functions, line.split("=", 1)[1])
        owner = current if line.startswith("fn=") else (called or current)
        if line.startswith("fn="):
            called = None
        if owner and owner.endswith("/" + module) and name and not name.startswith("0x"):
            ran.setdefault(re.sub(r"'\d+$", "", name), None)

with open(output, "w") as out:
    out.write("\n".join(ran) + "\n")
print(f"{len(ran)} functions written to {output}")
EOF
