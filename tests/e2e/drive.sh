#!/usr/bin/env bash
# Runs the built program on a virtual display of its own, with a window manager, and drives it
# from the keyboard as a person would.
#
#   drive.sh SCENARIO PROGRAM SOURCE_DIR EXPECTED_PAGE SCREENSHOT_DIR
#
# Scenarios:
#   run        the focus starts in the grid; Tab to "Run", Space; index.html is written beside the
#              executable with the expected bytes and the preview opens; Esc closes the preview,
#              Esc closes the dialog; exit code 0.
#   arguments  the same, with command-line arguments (Qt's own options among them), which
#              change nothing.
#   error      index.html beside the executable is a folder, so the page cannot be shown: the
#              error dialog comes up and Quit ends the program with exit code 1 and error.log in
#              the current directory.
#
# The program runs from a copy in a scratch folder (bin/ with the executable and the images, run/
# as the current directory with the templates), so the build folder stays as it is. Screenshots
# are kept in SCREENSHOT_DIR, named after the scenario.
set -euo pipefail

scenario=$1
program=$2
source_dir=$3
expected_page=$4
screenshots=$5

work=$(mktemp -d)
started=() # the processes this script started, ended on the way out
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

shoot() {
    mkdir -p "$screenshots"
    import -window root "$screenshots/$scenario-$1.png" 2>/dev/null || true
}

fail() {
    echo "FAIL ($scenario): $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        shoot failure
    fi
    if [ -s "$work/program.log" ]; then
        echo "--- program output" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

# wait_for SECONDS COMMAND...: runs the command every fifth of a second until it succeeds; fails
# after the given time.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
program_active() { [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "$app" ]; }
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
program_ended() { ! kill -0 "$app" 2>/dev/null; }

# A display of its own: Xvfb picks a free display number and tells it through a descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wait_for 20 window_manager_ready || fail "openbox did not start"

mkdir -p "$work/bin" "$work/run"
# The program with the browser module it loads from beside itself.
cp "$program" "$(dirname "$program")/invoice-browser.so" "$work/bin/"
if [ -d "$source_dir/beach" ]; then
    cp -r "$source_dir/beach" "$work/bin/"
fi
cp -r "$source_dir/invoice" "$work/run/"
page="$work/bin/index.html"

arguments=()
case "$scenario" in
run) ;;
arguments) arguments=(-platform offscreen -reverse "two words" "C:\\quoted \"path\"" --help) ;;
error) mkdir "$page" ;;
*) fail "unknown scenario" ;;
esac

# The browser engine refuses to start its sandbox as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM
cd "$work/run"
"$work/bin/$(basename "$program")" "${arguments[@]}" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")

wait_for 60 program_active || fail "the dialog did not come up"
sleep 1 # let the first paint and the initial focus settle before looking
shoot dialog

# The focus starts in the grid: Tab moves it to "Run", Space presses it.
xdotool key Tab
xdotool key space

if [ "$scenario" = error ]; then
    wait_for 60 window_named '^Error$' || fail "no error dialog came up"
    sleep 0.5
    shoot error-dialog
    xdotool key alt+q
else
    wait_for 30 test -f "$page" || fail "index.html was not written"
    wait_for 60 window_named '^Print Preview' || fail "the print preview did not open"
    sleep 2 # the pages render after the window shows
    shoot preview
    # The browser draws in software: no OpenGL driver in the program (Mesa's live in dri/,
    # a vendor's GLX or EGL library is named after it).
    ! grep -qE '/dri/|/libGLX_|/libEGL_' "/proc/$app/maps" ||
        fail "an OpenGL driver is loaded: $(grep -oE '/[^ ]*(/dri/|/libGLX_|/libEGL_)[^ ]*' "/proc/$app/maps" | sort -u | tr '\n' ' ')"
    xdotool key Escape
    wait_for 20 no_window_named '^Print Preview' || fail "Esc did not close the preview"
    wait_for 20 program_active || fail "the dialog did not come back"
    xdotool key Escape
fi

wait_for 30 program_ended || fail "the program did not end"
set +e
wait "$app"
code=$?
set -e

if [ "$scenario" = error ]; then
    [ "$code" -eq 1 ] || fail "exit code $code after Quit, expected 1"
    report="$work/run/error.log"
    [ -f "$report" ] || fail "no error.log in the current directory"
    grep -qxF "Application: $work/bin/$(basename "$program")" "$report" ||
        fail "error.log does not name the program: $(cat "$report")"
    grep -qxE 'Date: [0-3][0-9]-[01][0-9]-[0-9]{4}  Time: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]' \
        "$report" || fail "error.log has no date and time: $(cat "$report")"
    grep -qxF "Called from:" "$report" || fail "error.log lists no calls: $(cat "$report")"
    grep -qxF "   MAIN" "$report" || fail "error.log does not list MAIN: $(cat "$report")"
else
    [ "$code" -eq 0 ] || fail "exit code $code after closing the dialog, expected 0"
    cmp "$page" "$expected_page" || fail "index.html differs from the expected page"
fi
# The engine's advice for drawing with OpenGL does not apply to a program that draws without it.
! grep -qE 'initialized from a plugin|graphics backend|OpenGL' "$work/program.log" ||
    fail "the engine complains about OpenGL"
echo "PASS ($scenario)"
