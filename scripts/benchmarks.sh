#!/usr/bin/env bash
# Builds the benchmarks in the optimized build (the release preset, build/release/bench/) and runs
# each once, one iteration of each case on small inputs, so that a benchmark that no longer builds
# or runs is seen; the times are not judged. For figures, run a benchmark directly
# (docs/developing.md).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarnel_benchmarks
# Some start the application or draw on the X server: a private session bus with a throwaway
# keyring and a private X screen, as the tests have.
dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh \
  scripts/run-ctest.sh --preset benchmarks --parallel "$(($(nproc) + 2))" --timeout 600
