#!/usr/bin/env bash
# A fuzz run that is stopped while the target is busy writing inputs to its working folder
# ends at once, with the target's exit code, and leaves no temporary folder and no process
# behind. Each case stops a fresh run in its own way:
#   Ctrl+C             SIGINT to the run's whole process group, as a terminal sends it
#   SIGTERM to runner  SIGTERM to the runner script alone, as a process manager sends it
# Usage: interrupted_run_test.sh FUZZER SEEDS
set -u
fuzzer=$1 seeds=$2
runner="$(dirname "$0")/run_fuzzer.sh"
source "$(dirname "$0")/../tools/scratch.sh"
set -m  # each run gets a process group of its own, as a command started from a terminal does
# libFuzzer's exit code for a run ended by SIGINT or SIGTERM.
interrupted_code=72


# case | kill arguments, where RUN stands for the runner's pid
cases="Ctrl+C|-INT -- -RUN
SIGTERM to runner|-TERM RUN"

n=0
while IFS='|' read -r name signal; do
    n=$((n + 1))
    temp="$scratch/tmp$n" corpus="$scratch/corpus$n"
    mkdir "$temp" "$corpus"
    TMPDIR="$temp" bash "$runner" "$fuzzer" "$corpus/work" "$seeds" -max_total_time=120 >"$corpus/log" 2>&1 &
    run=$!
    # Busy: an input written to a file in the target's working folder.
    started() { [ -n "$(find "$temp" -mindepth 2 -type f -print -quit)" ]; }
    ended() { ! kill -0 "$run" 2>/dev/null; }
    group_gone() { ! kill -0 -- -"$run" 2>/dev/null; }
    if ! within 30 started; then
        kill -KILL -- -"$run" 2>/dev/null
        fail "$name: the fuzz run wrote no input in TMPDIR: $(cat "$corpus/log")"
        continue
    fi
    # shellcheck disable=SC2086  # the kill arguments are a list
    kill ${signal//RUN/$run}
    if ! within 30 ended; then
        kill -KILL -- -"$run" 2>/dev/null
        fail "$name: the fuzz run did not end"
        continue
    fi
    wait "$run"
    code=$?
    [ "$code" = "$interrupted_code" ] || fail "$name: exit code $code, not the target's $interrupted_code"
    within 30 group_gone || { fail "$name: the target still runs"; kill -KILL -- -"$run" 2>/dev/null; }
    left=$(find "$temp" -mindepth 1)
    [ -z "$left" ] || fail "$name: the stopped run left behind: $left"
    [ "$failures" = 0 ] && echo "$name: ended with exit code $code, nothing left behind"
done <<<"$cases"

[ "$failures" = 0 ] && echo "stopped fuzz runs: all cases passed"
exit $((failures > 0))
