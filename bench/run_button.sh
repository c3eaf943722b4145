#!/usr/bin/env bash
# "Run" benchmark: what a person sees after a click on "Run", for the program and, as the
# yardstick in the same run, bare_preview (the same work with nothing else). Runs under its own
# Xvfb (1920 × 1080) with openbox, as a person's desktop would, from a scratch copy laid out as the
# program is installed (bin/ with the program, its browser module and the images; run/ as the
# current directory with the templates).
#
#   bench/run_button.sh [later runs] [processes]      (after a build of the default preset;
#                                                      default 10 later runs, 3 processes)
#
# BENCH_BIN names another folder of built programs to measure (default build/default/bin), for
# instance a copy of an earlier build kept for comparison. BENCH_FIRST_CLICK gives the seconds
# from the dialog on the screen to the first "Run" (default 3); 0.3, for instance, clicks while
# the program still loads its browser and warms it up.
#
# In each process: the first "Run" three seconds after the dialog is on the screen, then the later
# ones, each timed by click_clock from the release of the mouse button on "Run" until the preview
# window is mapped, and until the program has first drawn into it (the whole window at once, the
# page included). After each, Esc closes the preview and, a second later, the memory is read:
# the main process's resident memory (VmRSS) and the whole process tree's (the engine's helper
# processes are children) as the sum of their resident memory. That sum counts the pages the
# processes share once in each; their proportional memory (PSS) would not, but it moves with
# whatever else on the machine maps the same libraries (other programs on Qt WebEngine: on a
# shared machine it moved by a third between runs), so the resident sum is what is measured. Environment variables given to
# the script (QT_QUICK_BACKEND, QTWEBENGINE_CHROMIUM_FLAGS, ...) reach both programs.
#
# Prints medians and spreads per program, first "Run" apart from the later ones.
set -euo pipefail
cd "$(dirname "$0")/.."
later=${1:-10}
processes=${2:-3}
first_click=${BENCH_FIRST_CLICK:-3}
source_dir=$PWD
bin=${BENCH_BIN:-build/default/bin}
for program in invoice-report invoice-browser.so bare_preview click_clock; do
    [ -e "$bin/$program" ] || { echo "build $bin/$program first" >&2; exit 1; }
done

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$later" "$processes"
fi

work=$(mktemp -d)
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM

# The program as installed, with the shared libraries and the module it finds beside itself, and
# the yardstick beside a copy of the page the program writes.
mkdir -p "$work/program" "$work/bare" "$work/run"
cp "$bin/invoice-report" "$bin"/*.so "$work/program/"
cp "$bin/bare_preview" "$source_dir/tests/e2e/expected_index.html" "$work/bare/"
mv "$work/bare/expected_index.html" "$work/bare/index.html"
cp -r "$source_dir/beach" "$work/program/"
cp -r "$source_dir/beach" "$work/bare/"
cp -r "$source_dir/invoice" "$work/run/"
clock=$(realpath "$bin/click_clock")

# This process and every process below it.
tree() {
    local pid
    echo "$1"
    for pid in $(ps -o pid= --ppid "$1"); do tree "$pid"; done
}

# memory PID: "main tree", resident memory in MB to a tenth.
memory() {
    local main tree=0 pid kb
    main=$(awk '/^VmRSS/ { print $2 }' "/proc/$1/status")
    for pid in $(tree "$1"); do
        kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
        tree=$((tree + ${kb:-0}))
    done
    awk -v main="$main" -v tree="$tree" 'BEGIN { printf "%.1f %.1f\n", main / 1024, tree / 1024 }'
}

shown() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }
preview_gone() { ! xdotool search --onlyvisible --name '^Print Preview' >/dev/null 2>&1; }

source scripts/wait_for.sh

# session NAME FOLDER EXECUTABLE: one process, its first "Run" and the later ones. Appends the
# timings to $work/NAME.first and $work/NAME.later and the memory after each "Run" to
# $work/NAME.memory (run number, main, tree).
session() {
    local name=$1 executable=$3 pid window height run ms
    (cd "$work/run" && exec "$2/$executable" >>"$work/$name.log" 2>&1) &
    pid=$!
    wait_for 30 shown "$pid" || { echo "$name: no window" >&2; cat "$work/$name.log" >&2; exit 1; }
    sleep "$first_click"
    for ((run = 0; run <= later; run++)); do
        # The dialog is the process's tallest window, looked up anew each time: Qt makes a new
        # window for it when the way it is drawn changes. "Run" sits 25 pixels from the left and
        # 70 from the bottom of its client area, 52 high.
        read -r height window < <(for window in $(xdotool search --onlyvisible --pid "$pid"); do
            echo "$(xwininfo -id "$window" | awk '/Height:/ { print $2 }') $window"
        done | sort -n | tail -n 1)
        ms=$("$clock" "$window" 45 $((height - 44)) "Print Preview" 30000) ||
            { echo "$name: no preview" >&2; cat "$work/$name.log" >&2; exit 1; }
        if ((run == 0)); then echo "$ms" >>"$work/$name.first"; else echo "$ms" >>"$work/$name.later"; fi
        sleep 1 # the page is drawn and the person looks
        xdotool key Escape
        wait_for 20 preview_gone ||
            { echo "$name: Esc did not close the preview" >&2; exit 1; }
        sleep 1
        echo "$run $(memory "$pid")" >>"$work/$name.memory"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

for ((process = 1; process <= processes; process++)); do
    # Alternate which goes first, so neither always meets the machine in the same state.
    if ((process % 2)); then
        session bare "$work/bare" bare_preview
        session program "$work/program" invoice-report
    else
        session program "$work/program" invoice-report
        session bare "$work/bare" bare_preview
    fi
done

summary() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%s (min %s, max %s, n %d)", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
# after RUN COLUMN NAME: the memory figure of that column after that "Run", one line per process.
after() { awk -v run="$1" -v c="$2" '$1 == run { print $c }' "$work/$3.memory"; }
# growth COLUMN NAME: per process, the percentage from after the first "Run" to after the last.
growth() {
    paste <(after 0 "$1" "$2") <(after "$later" "$1" "$2") |
        awk '{ printf "%.1f\n", ($2 - $1) * 100 / $1 }'
}

echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for name in program bare; do
    echo "$name: release -> preview mapped, ms"
    echo "    first $(cut -d ' ' -f 1 "$work/$name.first" | summary)"
    echo "    later $(cut -d ' ' -f 1 "$work/$name.later" | summary)"
    echo "$name: release -> preview drawn (its first painting, the page in it), ms"
    echo "    first $(cut -d ' ' -f 2 "$work/$name.first" | summary)"
    echo "    later $(cut -d ' ' -f 2 "$work/$name.later" | summary)"
    echo "$name: memory with the preview closed, MB, after the first Run | after Run $((later + 1)) | growth %"
    for metric in "2 main" "3 tree"; do
        set -- $metric
        echo "    $2 $(after 0 "$1" "$name" | summary) | $(after "$later" "$1" "$name" | summary) | $(growth "$1" "$name" | summary)"
        echo "    $2 after each Run (median): $(for ((run = 0; run <= later; run++)); do after "$run" "$1" "$name" | summary | cut -d ' ' -f 1; done | tr '\n' ' ')"
    done
done
