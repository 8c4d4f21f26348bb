#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Tarnel with its tests and benchmarks, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/setup.sh
cmake --preset dev
cmake --build --preset dev

# The Qt layer runs under AddressSanitizer and UBSan (the dev preset builds it so).
# The keychain tests talk to a real Secret Service: give them a private session bus
# with an unlocked throwaway keyring, so no user's keyring is touched. The application tests that
# need X11 (window hints, focus, hot keys, a second process) get a private virtual screen with a
# window manager, stopped when the tests end.
dbus-run-session -- scripts/with-test-keyring.sh scripts/with-x11-session.sh ctest --preset dev

# The core's folders keep one direction of dependency, no JSON leaves the application
# except through the exact writer, and no co_await awaits a temporary (GCC 12 destroys some twice).
scripts/check-layers.sh
scripts/check-json-writer.sh
scripts/check-coroutines.py

# The core once more with clang and sanitizers in unity batches, each source also compiled on its
# own for syntax only (unity batches could hide a missing include), and every fuzz target run once
# over its seed corpus.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
