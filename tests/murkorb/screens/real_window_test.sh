#!/usr/bin/env bash
# The day/night game itself in a real window under a virtual X server: the menu, a game,
# pause, resume, the end by Escape, and a start without its map.
# Usage: real_window_test.sh MURKORB XCAPTURE
set -u
MURKORB=$1
export XCAPTURE=$2
HERE=$(dirname "$0")
source "$HERE/../../tools/xvfb.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

# Generous bounds: the game's loops run unpaced, and a busy machine slows every capture.
WAIT=60
xvfb_start 800x700x24 || exit 1
frame=$(mktemp --suffix=.ppm)
work=$(mktemp -d)
trap 'rm -rf "$frame" "$work"; xvfb_cleanup' EXIT

# Captures the window and loads what it shows into RED_CORNER, TITLE_WHITE, PAUSED_LINES,
# HUD_WHITE and WORLD_LIT (see frame_facts.py).
look() {
    xvfb_capture --name Murkorb --ppm "$frame" || return 1
    eval "$(python3 "$HERE/frame_facts.py" "$frame")"
}
menu_shown() { look && [ "$RED_CORNER" = 1 ] && [ "$TITLE_WHITE" -gt 100 ]; }
fresh_menu() { menu_shown && [ "$PAUSED_LINES" = 0 ]; }
paused_menu() { menu_shown && [ "$PAUSED_LINES" -gt 30 ]; }
in_play() { look && [ "$RED_CORNER" = 0 ] && [ "$HUD_WHITE" -gt 50 ] && [ "$WORLD_LIT" -gt 2000 ]; }

# Holds a key until the condition holds: the menu asks whether Enter or Space is held.
hold_until() {
    local key=$1
    shift
    xvfb_keydown "$window" "$key" || fail "$key not pressed"
    xvfb_wait_until "$WAIT" "$@"
    local reached=$?
    xvfb_keyup "$window" "$key" || fail "$key not released"
    return $reached
}

xvfb_launch game_pid "$MURKORB"
window=$(xvfb_wait_window Murkorb "$WAIT")
if [ -z "$window" ]; then
    fail "no window titled Murkorb"
else
    xvfb_wait_until "$WAIT" fresh_menu ||
        fail "menu: corner red $RED_CORNER, title white $TITLE_WHITE, paused lines $PAUSED_LINES"
    hold_until Return in_play ||
        fail "Enter: no game (corner red $RED_CORNER, status $HUD_WHITE, world $WORLD_LIT)"
    xvfb_key "$window" Escape || fail "Escape not sent"
    xvfb_wait_until "$WAIT" paused_menu || fail "Escape in play: no paused menu ($PAUSED_LINES)"
    hold_until space in_play || fail "Space: the game does not resume"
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
