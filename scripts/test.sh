#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build first, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${TEST_PACKAGES[@]}"
# The printing tests print on a PDF queue that is the default destination.
scripts/cups.sh

for preset in default asan; do
    # Tests (and benchmarks, in the normal build) on, also where scripts/run.sh built the
    # program alone.
    options=(-DINVOICE_BUILD_TESTS=ON)
    if [ "$preset" = default ]; then options+=(-DINVOICE_BUILD_BENCH=ON); fi
    cmake --preset "$preset" "${options[@]}"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
