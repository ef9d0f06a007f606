#!/usr/bin/env bash
# The paddle game's screenshot tool: a picture it cannot write fails the run, and what another
# run leaves in the temporary folder does not disturb it.
# Usage: screenshots_test.sh PADDLES_SCREENSHOTS POWERUP_PNG
set -u
TOOL=$1
POWERUP=$2
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A folder where paddles-play.png is to go: the run must fail and say which picture.
out="$scratch/blocked"
mkdir -p "$out/paddles-play.png"
TMPDIR="$scratch" "$TOOL" "$POWERUP" "$out" >"$scratch/log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "an unwritten paddles-play.png was reported as success"
grep -q "cannot write .*paddles-play.png" "$scratch/log" || fail "no word of the unwritten picture: $(cat "$scratch/log")"

# A file where a fixed-name working folder of another run would be.
tmp="$scratch/tmp"
mkdir -p "$tmp"
touch "$tmp/paddles_screenshots"
out="$scratch/beside"
TMPDIR="$tmp" "$TOOL" "$POWERUP" "$out" >"$scratch/log" 2>&1 || fail "a run beside another's leftovers failed: $(cat "$scratch/log")"
[ -s "$out/paddles-play.png" ] && [ -s "$out/paddles-winner.png" ] || fail "a run beside another's leftovers wrote no pictures"
[ "$(ls "$tmp")" = paddles_screenshots ] || fail "the run left its working folder behind: $(ls "$tmp")"

[ "$failures" -eq 0 ] && echo "paddles_screenshots: all cases passed"
exit $((failures > 0))
