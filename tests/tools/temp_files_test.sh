#!/usr/bin/env bash
# The real-window test scripts leave nothing in TMPDIR when they end early: neither their own
# temporary files nor a process. Each runs with a stand-in program that never opens a window,
# under a TMPDIR of its own, and ends either by its own early exit (no window) or by Ctrl+C
# (SIGINT to its process group) while it waits for the window.
# Usage: temp_files_test.sh
set -u
tests="$(cd "$(dirname "$0")/.." && pwd)"
for tool in Xvfb xdotool setxkbmap; do
    command -v "$tool" >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
source "$(dirname "$0")/scratch.sh"
set -m  # each script gets a process group of its own, as a command started from a terminal does
gone() { ! kill -0 "$1" 2>/dev/null; }

# The stand-in: without a display it fails at once, as a program does; with one it notes its
# pid and waits without opening any window.
stand_in="$scratch/stand-in"
cat >"$stand_in" <<'SH'
#!/bin/sh
[ -n "${DISPLAY:-}" ] || { echo "cannot open a window" >&2; exit 1; }
echo $$ >"$STAND_IN_PID"
exec sleep 120
SH
chmod +x "$stand_in"

# script | how it ends | expected exit code
cases="platform/system/layout_switch_test.sh|itself|1
platform/system/window_probe_test.sh|Ctrl+C|130
paddles/real_window_test.sh|Ctrl+C|130
murkorb/screens/real_window_test.sh|Ctrl+C|130"

n=0
while IFS='|' read -r script ending expected_code; do
    n=$((n + 1))
    temp="$scratch/tmp$n" pid_file="$scratch/pid$n"
    mkdir "$temp"
    STAND_IN_PID="$pid_file" TMPDIR="$temp" \
        bash "$tests/$script" "$stand_in" /bin/false /bin/false >"$scratch/log$n" 2>&1 &
    run=$!
    if ! within 60 test -s "$pid_file"; then
        fail "$script: the program was not started: $(cat "$scratch/log$n")"
        kill -KILL -- -"$run" 2>/dev/null
        wait "$run"
        continue
    fi
    [ "$ending" = Ctrl+C ] && kill -INT -- -"$run"
    if ! within 60 gone "$run"; then
        fail "$script: still running a minute after it was to end"
        kill -KILL -- -"$run"
    fi
    wait "$run"
    code=$?
    [ "$code" = "$expected_code" ] || fail "$script: exit code $code, not $expected_code: $(cat "$scratch/log$n")"
    left=$(find "$temp" -mindepth 1)
    [ -z "$left" ] || fail "$script, ended by $ending: left behind in TMPDIR: $left"
    program=$(cat "$pid_file")
    within 10 gone "$program" || fail "$script: its program still runs"
    kill "$program" 2>/dev/null
done <<<"$cases"

[ "$failures" = 0 ] && echo "real-window scripts ended early: nothing left behind"
exit $((failures > 0))
