#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tarnel with its tests and benchmarks under the address
# and undefined-behaviour sanitizers (the check preset), and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/setup.sh
# The build also has clang parse each core source on its own (the unity batches could hide a
# missing include) and builds a replayer of every fuzz target's seeds.
cmake --preset check
cmake --build --preset check
# The views checked against the types they use: any qmllint finding fails the run.
cmake --build --preset check --target tarnel_app_qmllint

# The keychain tests talk to a real Secret Service: give them a private session bus
# with an unlocked throwaway keyring, so no user's keyring is touched. The application tests that
# need X11 (window hints, focus, hot keys, a second process) get a private virtual screen with a
# window manager, stopped when the tests end. Each fuzz target's seeds are replayed as a test.
dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh ctest --preset check

# The core's folders keep one direction of dependency, no JSON leaves the application
# except through the exact writer, and no co_await awaits a temporary (GCC 12 destroys some twice).
scripts/check-layers.sh
scripts/check-json-writer.sh
scripts/check-coroutines.py

