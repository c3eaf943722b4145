#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build first (preset
# "default", with the end-to-end tests), then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (preset "asan").
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${TEST_PACKAGES[@]}"
# The PDF queue that the printing tests print on.
scripts/cups.sh

for preset in default asan; do
    cmake --workflow --preset "$preset"
done
