#!/usr/bin/env bash
# A fuzz run ended with Ctrl+C leaves no temporary folder behind: the run's process group gets
# SIGINT while the target is busy writing inputs to its working folder.
# Usage: interrupted_run_test.sh FUZZER SEEDS
set -u
fuzzer=$1 seeds=$2
runner="$(dirname "$0")/run_fuzzer.sh"
temp=$(mktemp -d) corpus=$(mktemp -d)
trap 'rm -rf "$temp" "$corpus"' EXIT
set -m  # the run gets a process group of its own, as a command started from a terminal does

TMPDIR="$temp" bash "$runner" "$fuzzer" "$corpus/work" "$seeds" -max_total_time=120 >"$corpus/log" 2>&1 &
run=$!
# Runs CMD until it succeeds, at most 30 seconds.
within_30s() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
started() { [ -n "$(find "$temp" -mindepth 2 -name res -print -quit)" ]; }
ended() { ! kill -0 "$run" 2>/dev/null; }
if ! within_30s started; then
    kill -KILL -- -"$run" 2>/dev/null
    echo "FAIL: the fuzz run made no working folder in TMPDIR"; cat "$corpus/log"; exit 1
fi
kill -INT -- -"$run"
if ! within_30s ended; then
    kill -KILL -- -"$run"
    echo "FAIL: the fuzz run did not end on Ctrl+C"; exit 1
fi
left=$(find "$temp" -mindepth 1)
if [ -n "$left" ]; then
    echo "FAIL: the interrupted fuzz run left behind:"; echo "$left"; exit 1
fi
echo "interrupted fuzz run: nothing left behind"
