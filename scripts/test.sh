#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds Tarnel with its tests twice: under the address
# sanitizer, its core also under the undefined-behaviour sanitizer (the check preset, clang), and
# optimized as a shop runs it (the release preset, GCC). Runs every test on both, then makes the
# Debian package from the optimized build, installs it, checks it and removes it. The benchmarks are
# not part of it: scripts/benchmarks.sh builds and runs them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# Each phase's wall time and CPU time (user and system of its processes), printed at the end, also
# when a phase fails: the command must fit a two-core machine, and its growth shows in every log.
phase_lines=()
ticks_per_second=$(getconf CLK_TCK)
children_ticks() {
  local stat
  read -r -a stat </proc/${1:-$$}/stat
  echo $((stat[15] + stat[16]))
}
phase_line() {
  awk -v name="$1" -v wall="$(awk -v a="$2" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')" -v cpu="$(($3 * 100 / ticks_per_second))" \
    'BEGIN { printf "%-28s %8.1f s %9.1f s", name, wall, cpu / 100 }'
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
  phase_lines+=("$(phase_line "$name" "$phase_started" $(($(children_ticks) - ticks)))")
}
# A phase that goes on in the background, in the idle scheduling class, while the phases after it
# run: it takes only the cores they leave idle. Its output goes to a log, printed when it is waited
# for; it runs in a process group of its own, which is stopped if the command ends before it.
background_name="" background_pid="" background_log="" background_result="" background_group=""
background_phase() {
  background_name=$1
  shift
  background_log=$(mktemp)
  background_result=$(mktemp)
  background_group=$(mktemp)
  (
    started=$EPOCHREALTIME
    self=$BASHPID
    # A new session is also a scheduling group of its own ("autogroup"), which would share the
    # cores evenly with the foreground whatever its class: the group is given the lowest weight.
    setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec chrt --idle 0 "$@"' \
      background "$@" >"$background_log" 2>&1 &
    echo $! >"$background_group"
    status=0
    wait $! || status=$?
    echo "$status $(phase_line "$background_name" "$started" "$(children_ticks "$self")")" >"$background_result"
  ) &
  background_pid=$!
}
wait_background() {
  wait "$background_pid" || true
  background_pid=""
  cat "$background_log"
  local status line
  read -r status line <"$background_result"
  rm -f "$background_log" "$background_result" "$background_group"
  if ((status != 0)); then
    phase_lines+=("$(printf '%-28s failed' "$background_name")")
    exit "$status"
  fi
  phase_lines+=("$line (in the background)")
}
command_started=$EPOCHREALTIME
print_phases() {
  echo
  echo "Phase                            wall       CPU"
  printf '%s\n' "${phase_lines[@]}"
  awk -v a="$command_started" -v b="$EPOCHREALTIME" -v cpu="$(($(children_ticks) * 100 / ticks_per_second))" \
    -v cores="$(nproc)" 'BEGIN { printf "%-28s %8.1f s %9.1f s  (%d cores)\n", "total", b - a, cpu / 100, cores }'
}
finish() {
  if [[ -n "$background_pid" ]]; then
    kill -- "-$(cat "$background_group")" 2>/dev/null || true
    wait "$background_pid" 2>/dev/null || true
    rm -f "$background_log" "$background_result" "$background_group"
  fi
  print_phases
}
trap finish EXIT

phase "setup" scripts/setup.sh
# Test tooling from npm, pinned by its lock file: the reference MCP SDK's client, which only a test
# drives. It is set up here, not by scripts/setup.sh: building and packaging Tarnel never need the
# npm registry.
phase "test tools" bash -c 'sdk=tests/mcp/sdk; [[ -d $sdk/node_modules/@modelcontextprotocol/sdk ]] ||
  npm ci --prefix "$sdk" --no-audit --no-fund'
phase "configure" bash -c 'cmake --preset check && cmake --preset release'
# The same tree optimized, by the other compiler (warnings are errors under both): a shop's build,
# and the longest. It goes on beside the sanitized build and its tests, in what they leave idle
# (links, the lint, tests waiting on the processes they start); its own tests wait for it.
background_phase "build: optimized (GCC)" cmake --build --preset release
phase "build: core" cmake --build --preset check --target src/core/all
phase "build: application" cmake --build --preset check --target src/app/all
phase "build: tests" cmake --build --preset check --target tests/all
# A replayer of every fuzz target's seeds.
phase "build: fuzz replayers" cmake --build --preset check --target fuzz/all
phase "build: rest" cmake --build --preset check
# The views checked against the types they use: any qmllint finding fails the run.
phase "qmllint" cmake --build --preset check --target tarnel_app_qmllint

# The keychain tests talk to a real Secret Service: give them a private session bus
# with an unlocked throwaway keyring, so no user's keyring is touched. The application tests that
# need X11 (window hints, focus, hot keys, a second process) get a private virtual screen with a
# window manager, stopped when the tests end. Each fuzz target's seeds are replayed as a test.
# CTest ends with each label's summed test time. Two tests more than cores keep the cores busy
# while tests wait on the processes they start; the X11 suites take the display in turn, the
# offscreen tests running beside them. A test that hangs is stopped after ten minutes and named,
# rather than holding up the whole run.
tests() {
  phase "tests: $1" dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh \
    scripts/run-ctest.sh --preset "$1" --label-exclude bench --parallel $(($(nproc) + 2)) --timeout 600
}
tests check
wait_background
tests release

# The package a shop installs, made from the tested optimized build.
phase "package" scripts/check-package.sh

# The core's folders keep one direction of dependency, no JSON leaves the application
# except through the exact writer, and no co_await awaits a temporary (GCC 12 destroys some twice).
phase "layers, JSON writer, coroutines" bash -c \
  'scripts/check-layers.sh && scripts/check-json-writer.sh && scripts/check-coroutines.py'
