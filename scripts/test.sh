#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds Tarnel with its tests and benchmarks twice: under the
# address sanitizer, its core also under the undefined-behaviour sanitizer (the check preset, clang),
# and optimized as a shop runs it (the release preset, GCC). Runs every test on both, then makes the
# Debian package from the optimized build, installs it, checks it and removes it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Each phase's wall time and CPU time (user and system of its processes), printed at the end, also
# when a phase fails: the command must fit a two-core machine, and its growth shows in every log.
phase_lines=()
ticks_per_second=$(getconf CLK_TCK)
children_ticks() {
  local stat
  read -r -a stat </proc/$$/stat
  echo $((stat[15] + stat[16]))
}
phase() {
  local name=$1 phase_started=$EPOCHREALTIME ticks
  shift
  ticks=$(children_ticks)
  "$@" || {
    local status=$?
    phase_lines+=("$(printf '%-28s failed' "$name")")
    exit "$status"
  }
  phase_lines+=("$(awk -v name="$name" -v wall="$(awk -v a="$phase_started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')" \
    -v cpu="$((($(children_ticks) - ticks) * 100 / ticks_per_second))" \
    'BEGIN { printf "%-28s %8.1f s %9.1f s", name, wall, cpu / 100 }')")
}
command_started=$EPOCHREALTIME
print_phases() {
  echo
  echo "Phase                            wall       CPU"
  printf '%s\n' "${phase_lines[@]}"
  awk -v a="$command_started" -v b="$EPOCHREALTIME" -v cpu="$(($(children_ticks) * 100 / ticks_per_second))" \
    -v cores="$(nproc)" 'BEGIN { printf "%-28s %8.1f s %9.1f s  (%d cores)\n", "total", b - a, cpu / 100, cores }'
}
trap print_phases EXIT

phase "setup" scripts/setup.sh
phase "configure" bash -c 'cmake --preset check && cmake --preset release'
phase "build: core" cmake --build --preset check --target src/core/all
phase "build: application" cmake --build --preset check --target src/app/all
phase "build: tests" cmake --build --preset check --target tests/all
phase "build: benchmarks" cmake --build --preset check --target bench/all
# A replayer of every fuzz target's seeds.
phase "build: fuzz replayers" cmake --build --preset check --target fuzz/all
phase "build: rest" cmake --build --preset check
# The views checked against the types they use: any qmllint finding fails the run.
phase "qmllint" cmake --build --preset check --target tarnel_app_qmllint
# The same tree optimized, by the other compiler: warnings are errors under both.
phase "build: optimized (GCC)" cmake --build --preset release

# The keychain tests talk to a real Secret Service: give them a private session bus
# with an unlocked throwaway keyring, so no user's keyring is touched. The application tests that
# need X11 (window hints, focus, hot keys, a second process) get a private virtual screen with a
# window manager, stopped when the tests end. Each fuzz target's seeds are replayed as a test.
# CTest ends with each label's summed test time. Two tests more than cores keep the cores busy
# while tests wait on the processes they start; the X11 suites run alone. A test that hangs is
# stopped after ten minutes and named, rather than holding up the whole run.
for preset in check release; do
  phase "tests: $preset" dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh \
    scripts/run-ctest.sh --preset "$preset" --parallel $(($(nproc) + 2)) --timeout 600
done

# The package a shop installs, made from the tested optimized build.
phase "package" scripts/check-package.sh

# The core's folders keep one direction of dependency, no JSON leaves the application
# except through the exact writer, and no co_await awaits a temporary (GCC 12 destroys some twice).
phase "layers, JSON writer, coroutines" bash -c \
  'scripts/check-layers.sh && scripts/check-json-writer.sh && scripts/check-coroutines.py'
