#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour sanitizers) and fuzzes
# every target, or the named ones, for a while.
#
#   scripts/fuzz.sh [seconds per target, default 60] [Name …]
#
# 0 seconds runs each target once over its seed corpus, as the test command does. Inputs that reach
# new code are kept in build/fuzz/corpus/<Name>/, outside the repository; copy a small telling one
# into fuzz/corpus/<Name>/ by hand. An input that breaks a property is left in build/fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

seconds=${1:-60}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
  mapfile -t names < <(sed -n 's/^tarnel_fuzz_target(\([A-Za-z0-9]*\))$/\1/p' fuzz/CMakeLists.txt)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p build/fuzz/findings
broken=()
for name in "${names[@]}"; do
  target=build/fuzz/fuzz/${name}Fuzz
  seeds=fuzz/corpus/$name
  if [[ "$seconds" == 0 ]]; then
    "$target" -runs=0 -artifact_prefix="build/fuzz/findings/$name-" "$seeds" || broken+=("$name")
  else
    mkdir -p "build/fuzz/corpus/$name"
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" \
      "build/fuzz/corpus/$name" "$seeds" || broken+=("$name")
  fi
done

if ((${#broken[@]} > 0)); then
  echo "Broken: ${broken[*]} (inputs in build/fuzz/findings/)" >&2
  exit 1
fi
