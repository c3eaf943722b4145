#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from the repository root, so that it
# reads the sample templates in invoice/ and writes index.html beside the built executable, where
# the images in beach/ are copied. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

# The program alone: the tests and benchmarks need packages that a desktop may not have.
cmake --preset default -DINVOICE_BUILD_TESTS=OFF -DINVOICE_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default --target invoice-report

# The browser engine refuses to start its sandbox as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec build/default/bin/invoice-report "$@"
