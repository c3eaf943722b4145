#!/usr/bin/env bash
# Start-up benchmark: time from starting a program to its window shown on the screen, for the
# program and for a bare Qt Widgets dialog, and the program's peak memory with its dialog open,
# before any "Run". Runs under its own Xvfb with openbox, as a person's desktop would.
#
#   bench/startup.sh [runs]        (after a build of the default preset; default 15 runs)
#
# Prints the median and the spread of each, in milliseconds and megabytes.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bin=build/default/bin
for program in invoice-report bare_dialog; do
    [ -x "$bin/$program" ] || { echo "build $bin/$program first" >&2; exit 1; }
done

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
    BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$runs"
fi

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 1
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

# start PROGRAM: starts it and waits until a visible window of the process is mapped; leaves the
# process id in $pid and the milliseconds it took in $ms.
start() {
    local begin end
    begin=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    ms=$(((end - begin) / 1000000))
}

# Peak resident memory of the process in MB, once it has settled with its window open.
peak_mb() {
    sleep 2
    awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] " (min " v[1] ", max " v[NR] ")" }'; }

declare -A times memory
for ((run = 1; run <= runs; run++)); do
    for program in bare_dialog invoice-report; do
        start "$bin/$program"
        times[$program]+="$ms "
        [ "$program" = bare_dialog ] || memory[$program]+="$(peak_mb "$pid") "
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
done

for program in bare_dialog invoice-report; do
    echo "$program start to shown, ms: $(tr ' ' '\n' <<<"${times[$program]}" | grep . | median)"
done
echo "invoice-report peak memory with the dialog open, MB: $(tr ' ' '\n' <<<"${memory[invoice-report]}" | grep . | median)"
