#!/usr/bin/env bash
# The day/night game itself in a real window under a virtual X server: the signals it
# ignores, the menu, a game, pause, resume, the end by Escape, and a start without its map.
# Usage: real_window_test.sh MURKORB XCAPTURE
set -u
MURKORB=$1
export XCAPTURE=$2
HERE=$(dirname "$0")
source "$HERE/../../tools/xvfb.sh"
source "$HERE/murkorb_window.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

# Generous bounds: the game's loops run unpaced, and a busy machine slows every capture.
WAIT=60
xvfb_start 800x700x24 || exit 1
frame="$XVFB_TMP/frame.ppm"
work="$XVFB_TMP/work"
mkdir "$work"

xvfb_launch game_pid "$MURKORB"
window=$(xvfb_wait_window Murkorb "$WAIT")
if [ -z "$window" ]; then
    fail "no window titled Murkorb"
else
    xvfb_check_signals murkorb "$game_pid"
    xvfb_wait_until "$WAIT" fresh_menu ||
        fail "menu: corner red $RED_CORNER, title white $TITLE_WHITE, paused lines $PAUSED_LINES"
    hold_until Return "$WAIT" in_play ||
        fail "Enter: no game (corner red $RED_CORNER, status $HUD_WHITE, world $WORLD_LIT)"
    xvfb_key "$window" Escape || fail "Escape not sent"
    xvfb_wait_until "$WAIT" paused_menu || fail "Escape in play: no paused menu ($PAUSED_LINES)"
    hold_until space "$WAIT" in_play || fail "Space: the game does not resume"
    xvfb_key "$window" Escape || fail "Escape not sent"
    xvfb_wait_until "$WAIT" paused_menu || fail "second Escape in play: no paused menu"
    xvfb_key "$window" Escape || fail "Escape not sent"
    if xvfb_wait_exit "$game_pid" "$WAIT"; then
        [ "$XVFB_EXIT_CODE" = 0 ] || fail "exit code $XVFB_EXIT_CODE after Escape in the menu"
    else
        fail "Escape in the menu did not end the program"
    fi
fi

# Without res/map.txt the program stops at start-up, naming the file, with exit code 1.
cp "$MURKORB" "$work/"
cp -r "$(dirname "$MURKORB")/res" "$work/res"
rm -f "$work/res/map.txt"
timeout "$WAIT" "$work/$(basename "$MURKORB")" >/dev/null 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "without the map the exit code is $code, not 1"
grep -q 'map\.txt' "$work/err" || fail "without the map the message does not name it: $(cat "$work/err")"

[ "$failures" = 0 ] && echo "murkorb in a real window: all checks passed"
exit $((failures > 0))
