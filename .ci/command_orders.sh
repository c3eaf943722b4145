#!/usr/bin/env bash
# The README's commands in the orders that once left a stale or empty test build behind, on a
# fresh clone of the commit checked out here:
#   1. scripts/run.sh first, then the preset commands: the tests are there, built, and pass;
#   2. scripts/run.sh after the tests' build (as after scripts/test.sh), then a test edited to
#      fail: `cmake --build --preset default && ctest --preset default` rebuilds it, and fails.
# Without a display, scripts/run.sh builds the program and its start ends at once, saying so.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

git clone --quiet --no-checkout . "$work/clone"
git -C "$work/clone" checkout --quiet --detach "$(git rev-parse HEAD)"
cd "$work/clone"

run_without_display() {
    local code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM scripts/run.sh 2>"$work/run.err" || code=$?
    if [ "$code" -ne 1 ] || ! grep -q 'no display' "$work/run.err"; then
        fail "scripts/run.sh did not build and start the program (exit code $code): $(cat "$work/run.err")"
    fi
}

echo "--- scripts/run.sh on the fresh clone"
run_without_display
[ ! -e build/default ] || fail "scripts/run.sh touched build/default"

echo "--- then the preset commands"
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "--- scripts/run.sh again, then a test edited to fail"
run_without_display
cat >>tests/rt/text_trim_test.cpp <<'TEST'
TEST(EditedToFail, Fails) { FAIL() << "edited to fail"; }
TEST
if cmake --build --preset default && ctest --preset default -R '^EditedToFail\.' >"$work/ctest.out"; then
    fail "the test edited to fail passed: $(cat "$work/ctest.out")"
fi
grep -qE 'EditedToFail\.Fails .*Failed' "$work/ctest.out" ||
    fail "the test edited to fail did not run: $(cat "$work/ctest.out")"
echo "PASS: the edited test was rebuilt and failed"
