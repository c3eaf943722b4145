#!/usr/bin/env bash
# Installs what is missing, builds the program alone (preset "run", in build/run) and starts it
# from the repository root, so that it reads the sample templates in invoice/ and writes
# index.html beside the built executable, where the images in beach/ are copied. The program
# reads no command-line arguments, and this script takes none.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

# A build folder of its own: the tests' build (preset "default") keeps its settings.
cmake --preset run >/dev/null
cmake --build --preset run

# The browser engine refuses to start its sandbox as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec build/run/bin/invoice-report
