#!/usr/bin/env bash
# Has clang parse each of our sources on its own (the core, the application, the tests, the
# benchmarks and the fuzz targets), without precompiled headers or unity batches: either could hide
# a missing include. Run after scripts/test.sh (which configured and built the check preset); a
# check is redone only when its source or a header it includes changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset check >/dev/null
cmake --build --preset check --target all_sources_alone
