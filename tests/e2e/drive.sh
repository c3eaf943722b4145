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
#   help       the dialog's window asks the window manager for no minimising, maximising or
#              resizing, and openbox allows it neither maximising nor resizing (minimising it
#              keeps whatever the hints say); F1 in the grid brings up the box "Attention" and
#              Return closes it; Tab to "Run", Shift+F1 and a click in the dialog bring it up
#              again and Return closes it; the dialog is still there with the focus on "Run",
#              and Space runs the report as in "run".
#   folder     as run, with the program in a folder whose name holds letters outside ASCII, blanks
#              and "#": the preview shows the page that was written (its title is the page's).
#   backslash  as run, with the program in a folder whose name holds a backslash: the page is
#              written beside the executable and previewed, and nothing is reported.
#   install    as run, with the program installed by `cmake --install` of its build folder (the
#              executable's parent's parent) into a scratch prefix, which then holds bin/ with
#              the program, its two libraries, the browser module and beach/, and nothing else.
#   close      Esc right after "Run", while the page loads (a script in it keeps it loading for
#              five seconds): the dialog closes at once, no preview ever opens and the program
#              ends with exit code 0.
#   readonly   bin/ is mounted read-only over yesterday's page: the page cannot be written, the
#              error dialog comes up, Default gives the run up: no preview opens, yesterday's page
#              stays as it was, and the dialog is back.
#   full       bin/ is a tmpfs with 8 KB left: the page cannot be written whole, the error dialog
#              comes up, Default gives the run up: no preview opens, nothing of the page is left
#              in index.html, and the dialog is back.
#   copies     two copies of the program from the one bin/, each from a current folder of its
#              own whose templates give its page another title, "Run" pressed in both at once,
#              thirty times: each copy's preview is titled after its own page.
#   renderer   as close, but the page's process is killed while the page loads: the error dialog
#              comes up at once (not after the engine's minute) and names the page and how its
#              process ended; Default gives the run up as for readonly.
#   zygote     the engine's helper processes that start page processes (its zygotes) are killed
#              before "Run": the error dialog comes up at once and says that the program must be
#              started again; Default as for readonly.
#
# The program runs from a copy in a scratch folder (bin/ with the executable, its libraries and
# the images, run/ as the current directory with the templates), so the build folder stays as it
# is. Screenshots are kept in SCREENSHOT_DIR, named after the scenario. The scenarios that mount
# file systems run in a mount namespace of their own, so that nothing they mount shows outside.
set -euo pipefail

case "$1" in
readonly | full)
    if [ -z "${DRIVE_OWN_MOUNTS:-}" ]; then
        unshare --mount true 2>/dev/null || { echo "SKIP ($1): mounting is not allowed here" && exit 77; }
        DRIVE_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
    fi
    ;;
esac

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
    [ -z "${DRIVE_OWN_MOUNTS:-}" ] || umount "${bin:-}" 2>/dev/null || true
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

source "$source_dir/scripts/wait_for.sh"

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
program_active() { [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "$app" ]; }
dialog_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ]; }
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
program_ended() { ! kill -0 "$app" 2>/dev/null; }
# The engine's zygotes are the program's children; the page processes are theirs.
zygotes() { pgrep -P "$app" -f -- --type=zygote || true; }
renderers() { for zygote in $(zygotes); do pgrep -P "$zygote" || true; done; }
engine_idle() { [ -n "$(zygotes)" ] && [ -z "$(renderers)" ]; }

# A display of its own: Xvfb picks a free display number and tells it through a descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wait_for 20 window_manager_ready || fail "openbox did not start"

case "$scenario" in
folder) bin="$work/Müller Rossi #1 Ωμέγα 漢字/bin" ;;
backslash) bin="$work/a\b/bin" ;;
install) bin="$work/prefix/bin" ;;
*) bin="$work/bin" ;;
esac
mkdir -p "$bin" "$work/run"
[ "$scenario" != full ] || mount -t tmpfs -o size=64m tmpfs "$bin"
if [ "$scenario" = install ]; then
    cmake --install "$(dirname "$program")/.." --prefix "$work/prefix" >"$work/install.log" ||
        fail "cmake --install failed: $(cat "$work/install.log")"
    installed=$(cd "$work/prefix" && find . ! -path './bin/beach/?*' | sort | tr '\n' ' ')
    [ "$installed" = ". ./bin ./bin/beach ./bin/invoice-browser.so ./bin/invoice-report ./bin/libinvoice-kit.so ./bin/libinvoice-rt.so " ] ||
        fail "the installed files are not the program's: $installed"
    diff -r "$source_dir/beach" "$bin/beach" || fail "the installed images differ"
else
    # The program with the shared libraries and the browser module it finds beside itself.
    cp "$program" "$(dirname "$program")"/*.so "$bin/"
    if [ -d "$source_dir/beach" ]; then
        cp -r "$source_dir/beach" "$bin/"
    fi
fi
cp -r "$source_dir/invoice" "$work/run/"
page="$bin/index.html"

arguments=()
case "$scenario" in
run | help | folder | backslash | install | zygote) ;;
close | renderer)
    # shellcheck disable=SC2016 # JavaScript, not shell
    echo '<script>for (const end = Date.now() + 5000; Date.now() < end;);</script>' \
        >>"$work/run/invoice/invoice1.htm"
    ;;
arguments) arguments=(-platform offscreen -reverse "two words" "C:\\quoted \"path\"" --help) ;;
error) mkdir "$page" ;;
readonly)
    sed 's/Invoice 98487112/Yesterday/' "$expected_page" >"$work/yesterday.html"
    cp "$work/yesterday.html" "$page"
    mount --bind "$bin" "$bin"
    mount -o remount,bind,ro "$bin"
    ;;
full)
    # Pages of 4 KB up to the last one, then two given back.
    dd if=/dev/zero of="$bin/filler" bs=4k 2>/dev/null || true
    truncate -s -8K "$bin/filler"
    ;;
copies)
    cp -r "$work/run" "$work/run2"
    sed -i 's/<title>Invoice /<title>Second invoice /' "$work/run2/invoice/invoice1.htm"
    ;;
*) fail "unknown scenario" ;;
esac

# The browser engine refuses to start its sandbox as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM
cd "$work/run"
"$bin/$(basename "$program")" "${arguments[@]}" >"$work/program.log" 2>&1 &
app=$!
started+=("$app")

wait_for 60 program_active || fail "the dialog did not come up"
dialog=$(xdotool getactivewindow)
sleep 1 # let the first paint and the initial focus settle before looking
shoot dialog

# check_window_manager_hints: what the dialog's window tells the window manager, and the actions
# the window manager allows it in answer. Openbox keeps minimising whatever the hints say, so
# only the hints can show that the dialog asks for none.
check_window_manager_hints() {
    local properties motif flags functions decorations minimum maximum
    properties=$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE _MOTIF_WM_HINTS WM_NORMAL_HINTS \
        _NET_WM_ALLOWED_ACTIONS)
    mkdir -p "$screenshots"
    echo "$properties" >"$screenshots/$scenario-xprop.txt"
    grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$properties" ||
        fail "the window is not a dialog to the window manager: $properties"
    # _MOTIF_WM_HINTS: flags, functions, decorations, ...; functions given (flag 1) without
    # minimise (8) or maximise (16), decorations without their buttons (32, 64).
    motif=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$properties" | tr -d ' ')
    IFS=, read -r flags functions decorations _ <<<"$motif"
    ((flags & 1 && !(functions & 24) && !(decorations & 96))) ||
        fail "the Motif hints offer minimising or maximising: $motif"
    minimum=$(sed -n 's/^.*program specified minimum size: //p' <<<"$properties")
    maximum=$(sed -n 's/^.*program specified maximum size: //p' <<<"$properties")
    [[ -n $minimum && $minimum == "$maximum" ]] ||
        fail "the window has no fixed size: $minimum, $maximum"
    grep -q '^_NET_WM_ALLOWED_ACTIONS(ATOM) = .*_NET_WM_ACTION_CLOSE' <<<"$properties" ||
        fail "the window manager allows no closing: $properties"
    ! grep -qE '_NET_WM_ACTION_(MAXIMIZE_HORZ|MAXIMIZE_VERT|RESIZE)' <<<"$properties" ||
        fail "the window manager allows maximising or resizing: $properties"
}

# ask_for_help NAME COMMAND...: the command's keys and clicks bring up the box "Attention" over
# the dialog (kept in a screenshot named NAME); Return closes it and the dialog is active again.
ask_for_help() {
    local name=$1
    shift
    "$@"
    wait_for 20 window_named '^Attention$' || fail "no box after: $*"
    sleep 0.5
    shoot "$name"
    xdotool key Return
    wait_for 20 no_window_named '^Attention$' || fail "Return did not close the box"
    wait_for 20 dialog_active || fail "the dialog did not come back after the box"
}

if [[ $scenario == @(renderer|zygote) ]]; then
    # Once the warm-up has let go of its page.
    wait_for 60 engine_idle || fail "the browser engine did not start"
    [ "$scenario" = renderer ] || zygotes | xargs kill -KILL
fi

if [ "$scenario" = help ]; then
    check_window_manager_hints
    # The focus starts in the grid.
    ask_for_help box-f1 xdotool key F1
    # Shift+F1 enters the help mode, a click anywhere in the dialog asks.
    xdotool key Tab shift+F1
    sleep 0.5
    no_window_named '^Attention$' || fail "Shift+F1 brought up the box before the click"
    ask_for_help box-shift-f1 xdotool mousemove --window "$dialog" 30 30 click 1
    # Space presses "Run", which kept the focus.
    xdotool key space
elif [ "$scenario" = copies ]; then
    # The second copy, from its own folder.
    (cd "$work/run2" && exec "$bin/$(basename "$program")") >"$work/program2.log" 2>&1 &
    second=$!
    started+=("$second")
    second_active() { [ "$(xdotool getactivewindow getwindowpid 2>/dev/null)" = "$second" ]; }
    second_ended() { ! kill -0 "$second" 2>/dev/null; }
    wait_for 60 second_active || fail "the second copy's dialog did not come up"
    dialog2=$(xdotool getactivewindow)
    sleep 1
else
    # The focus starts in the grid: Tab moves it to "Run", Space presses it.
    xdotool key Tab
    xdotool key space
fi

if [ "$scenario" = close ]; then
    wait_for 30 test -f "$page" || fail "index.html was not written"
    sleep 0.3
    xdotool key Escape
    # Ends well before the page would have finished loading.
    deadline=$((SECONDS + 3))
    until program_ended; do
        ! window_named '^Print Preview' || fail "a preview opened after the dialog was closed"
        ((SECONDS < deadline)) || fail "the program did not end at the close"
        sleep 0.1
    done
elif [ "$scenario" = error ]; then
    wait_for 60 window_named '^Error$' || fail "no error dialog came up"
    sleep 0.5
    shoot error-dialog
    xdotool key alt+q
elif [[ $scenario == @(readonly|full|renderer|zygote) ]]; then
    limit=60
    if [[ $scenario == @(renderer|zygote) ]]; then
        # At once, not after the engine's minute.
        limit=3
        if [ "$scenario" = renderer ]; then
            wait_for 30 test -n "$(renderers)" || fail "no page process started"
            sleep 0.5
            renderers | xargs kill -KILL
        fi
    fi
    wait_for "$limit" window_named '^Error$' || fail "no error dialog came up in $limit seconds"
    sleep 0.5
    shoot error-dialog
    xdotool key alt+d
    wait_for 20 dialog_active || fail "the dialog did not come back after Default"
    deadline=$((SECONDS + 5))
    while ((SECONDS < deadline)); do
        ! window_named '^Print Preview' || fail "a preview opened after Default"
        sleep 0.1
    done
    xdotool key Escape
elif [ "$scenario" = copies ]; then
    # preview_of PID: the copy's print preview window, if one shows.
    preview_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Print Preview' | head -n 1; }
    previewing() { [ -n "$(preview_of "$1")" ]; }
    not_previewing() { ! previewing "$1"; }
    for round in $(seq 30); do
        # Each "Run" gives the focus back to the grid: Tab moves it to "Run" in both dialogs,
        # then Space goes to each window directly, so the two presses come within milliseconds.
        xdotool windowactivate --sync "$dialog2" key Tab windowactivate --sync "$dialog" key Tab
        sleep 1 # the second dialog has taken in that it is no longer active
        xdotool key --window "$dialog2" space key --window "$dialog" space
        for copy in "$app Invoice" "$second Second invoice"; do
            wait_for 60 previewing "${copy%% *}" || fail "round $round: no preview in $copy"
            title=$(xdotool getwindowname "$(preview_of "${copy%% *}")")
            [ "$title" = "Print Preview - ${copy#* } 98487112 - R J Quarnby Company Pc" ] ||
                fail "round $round: copy $copy previewed \"$title\""
        done
        for pid in "$second" "$app"; do
            xdotool windowactivate --sync "$(preview_of "$pid")" key Escape
            wait_for 20 not_previewing "$pid" || fail "Esc did not close the preview"
        done
        sleep 1 # each "Run" ends, and its focus request reaches the grid
    done
    xdotool windowactivate --sync "$dialog2" key Escape windowactivate --sync "$dialog" key Escape
    wait_for 30 second_ended || fail "the second copy did not end"
    wait "$second" || fail "the second copy ended with exit code $?"
    [ ! -e "$work/run2/error.log" ] || fail "an error was reported: $(cat "$work/run2/error.log")"
else
    wait_for 30 test -f "$page" || fail "index.html was not written"
    # The preview is titled after the page it shows: the page that was written.
    wait_for 60 window_named '^Print Preview - Invoice 98487112 - R J Quarnby Company Pc$' ||
        fail "the print preview of the written page did not open"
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
    grep -qxF "Application: $bin/$(basename "$program")" "$report" ||
        fail "error.log does not name the program: $(cat "$report")"
    grep -qxE 'Date: [0-3][0-9]-[01][0-9]-[0-9]{4}  Time: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]' \
        "$report" || fail "error.log has no date and time: $(cat "$report")"
    grep -qxF "Called from:" "$report" || fail "error.log lists no calls: $(cat "$report")"
    grep -qxF "   MAIN" "$report" || fail "error.log does not list MAIN: $(cat "$report")"
elif [ "$scenario" = readonly ] || [ "$scenario" = full ]; then
    [ "$code" -eq 0 ] || fail "exit code $code after closing the dialog, expected 0"
    grep -qE 'Read-only file system|No space left on device' "$work/run/error.log" ||
        fail "error.log does not say why: $(cat "$work/run/error.log")"
    if [ "$scenario" = readonly ]; then
        cmp "$page" "$work/yesterday.html" || fail "yesterday's page was changed"
    else
        [ ! -s "$page" ] || fail "index.html holds $(stat -c %s "$page") bytes of a page that was not written whole"
    fi
elif [[ $scenario == @(renderer|zygote) ]]; then
    [ "$code" -eq 0 ] || fail "exit code $code after closing the dialog, expected 0"
    if [ "$scenario" = renderer ]; then
        said="cannot lay out Invoice 98487112 - R J Quarnby Company Pc for printing: its page process was killed (exit code 9)"
    else
        said="cannot lay out $page for printing: the browser engine can no longer start page processes (exit code 1002); start the program again"
    fi
    grep -qF "$said" "$work/run/error.log" ||
        fail "error.log does not say \"$said\": $(cat "$work/run/error.log")"
else
    [ "$code" -eq 0 ] || fail "exit code $code after closing the dialog, expected 0"
    [ "$scenario" = close ] || [ "$scenario" = copies ] || cmp "$page" "$expected_page" ||
        fail "index.html differs from the expected page"
    [ ! -e "$work/run/error.log" ] || fail "an error was reported: $(cat "$work/run/error.log")"
fi
# The engine's advice for drawing with OpenGL does not apply to a program that draws without it.
! grep -qE 'initialized from a plugin|graphics backend|OpenGL' "$work/program.log" ||
    fail "the engine complains about OpenGL"
echo "PASS ($scenario)"
