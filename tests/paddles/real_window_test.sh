#!/usr/bin/env bash
# The paddle game itself in a real window under a virtual X server: the question answered
# with the main-row 1, the keypad's 1, a letter, an F-key and Escape; the computer on the
# left, two persons, Escape in play, a keypad key leaving the winner screen, the signals it
# ignores, and the display going away.
# Usage: real_window_test.sh PADDLES XCAPTURE FRAME_FACTS
set -u
PADDLES=$1
export XCAPTURE=$2
FRAME_FACTS=$3
HERE=$(dirname "$0")
source "$HERE/../tools/xvfb.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

xvfb_start || exit 1
frame="$XVFB_TMP/frame.ppm"

# Captures the window and loads what it shows into PROMPT_WHITE, LEFT_TOP, BALL_X, ...
look() {
    xvfb_capture --name Paddles --ppm "$frame" || return 1
    eval "$("$FRAME_FACTS" "$frame")"
}
prompt_shown() { look && [ "$PROMPT_WHITE" -gt 500 ] && [ "$PROMPT_OTHER" = 0 ]; }
in_play() { look && [ "$BALL_X" -ge 0 ] && [ "$LEFT_TOP" -ge 0 ] && [ "$RIGHT_TOP" -ge 0 ]; }

# Starts the game and answers the question with the xdotool key; the window id goes to window.
# A game that fails a check here is stopped, so that the next case finds only its own window.
start_and_answer() {
    xvfb_launch game_pid "$PADDLES"
    if answer "$@"; then return 0; fi
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    return 1
}

answer() {
    window=$(xvfb_wait_window Paddles 20)
    [ -n "$window" ] || { fail "$1: no window titled Paddles"; return 1; }
    xvfb_wait_until 20 prompt_shown || { fail "$1: question not shown in white"; return 1; }
    # The question is shown just before the wait for a key, which flushes the keyboard: give
    # a loaded machine a moment so that the answer is not flushed away.
    sleep 0.3
    xvfb_key "$window" "$2" || { fail "$1: key not sent"; return 1; }
    xvfb_wait_until 20 in_play || { fail "$1: paddles and ball not on screen"; return 1; }
}

# key_ends CASE KEY: the key ends the program with exit code 0.
key_ends() {
    xvfb_key "$window" "$2" || fail "$1: $2 not sent"
    if xvfb_wait_exit "$game_pid" 20; then
        [ "$XVFB_EXIT_CODE" = 0 ] || fail "$1: exit code $XVFB_EXIT_CODE after $2"
    else
        fail "$1: $2 did not end the program"
        kill "$game_pid" 2>/dev/null
    fi
}

# Escape in play ends the program at once; a winner screen would wait for a key.
escape_ends() { key_ends "$1" Escape; }

# "1": the computer plays the left paddle. The first ball flies level with its top edge at
# 240, so the paddle (top 260, centre 320) climbs by itself until its centre meets the ball.
computer_follows() {
    look && [ "$LEFT_TOP" != 260 ] && [ "$BALL_Y" -ge 0 ] &&
        [ $((LEFT_TOP + 60 - BALL_Y)) -le 10 ] && [ $((BALL_Y - LEFT_TOP - 60)) -le 10 ]
}
if start_and_answer computer 1; then
    xvfb_wait_until 20 computer_follows ||
        fail "computer: left paddle at $LEFT_TOP does not follow the ball at $BALL_Y"
    [ "$RIGHT_TOP" = 260 ] || fail "computer: right paddle moved to $RIGHT_TOP without a key"
    escape_ends computer
fi

# The keypad's 1 with Num Lock on types a 1 too: the computer. (KP_End is the key's name
# with Num Lock off; asked for KP_1, xdotool would press Num Lock itself, a key of its own.)
timeout 10 xdotool key Num_Lock || fail "Num Lock not switched on"
if start_and_answer "keypad 1" KP_End; then
    xvfb_wait_until 20 computer_follows ||
        fail "keypad 1: left paddle at $LEFT_TOP does not follow the ball at $BALL_Y"
    escape_ends "keypad 1"
fi
timeout 10 xdotool key Num_Lock || fail "Num Lock not switched off"

# Any other key: two persons. The ball flies while both paddles wait for their keys.
ball_moved() { look && [ "$BALL_X" != "$first_ball_x" ]; }
left_up() { look && [ "$LEFT_TOP" -lt 260 ]; }
right_down() { look && [ "$RIGHT_TOP" -gt 260 ]; }
if start_and_answer persons a; then
    first_ball_x=$BALL_X
    xvfb_wait_until 20 ball_moved || fail "persons: the ball does not move"
    [ "$LEFT_TOP" = 260 ] || fail "persons: left paddle moved to $LEFT_TOP by itself"
    xvfb_keydown "$window" w
    xvfb_wait_until 20 left_up || fail "persons: W does not move the left paddle up"
    xvfb_keyup "$window" w
    xvfb_keydown "$window" Down
    xvfb_wait_until 20 right_down || fail "persons: cursor down does not move the right paddle"
    xvfb_keyup "$window" Down
    escape_ends persons
fi

# Escape at the question chooses two persons and does not end the program.
if start_and_answer "Escape at the question" Escape; then
    first_ball_x=$BALL_X
    xvfb_wait_until 20 ball_moved || fail "Escape at the question: the game does not run"
    kill -0 "$game_pid" 2>/dev/null || fail "Escape at the question ended the program"
    [ "$LEFT_TOP" = 260 ] || fail "Escape at the question: left paddle moved to $LEFT_TOP"
    escape_ends "Escape in play"
fi

# F1 also ends the wait and chooses two persons. Both paddles are then held out of the field,
# so that every ball scores, until a player has won; a keypad key leaves the winner screen.
winner_shown() { look && [ "$WINNER_LIT" -gt 100 ] && [ "$WINNER_OTHER" = 0 ]; }
if start_and_answer F1 F1; then
    [ "$LEFT_TOP" = 260 ] || fail "F1: left paddle moved to $LEFT_TOP by itself"
    xvfb_keydown "$window" w
    xvfb_keydown "$window" Up
    xvfb_wait_until 180 winner_shown || fail "F1: no winner screen after three minutes"
    xvfb_keyup "$window" w
    xvfb_keyup "$window" Up
    sleep 1.5  # the winner screen waits a second before it listens
    key_ends "winner screen" KP_Add
fi

# The display goes away while the question waits for a key (the session ends): the program
# ends with its one line and exit code 1 rather than waiting on the dead connection.
errors="$XVFB_TMP/errors"
xvfb_launch game_pid "$PADDLES" 2>"$errors"
window=$(xvfb_wait_window Paddles 20)
if [ -n "$window" ] && xvfb_wait_until 20 prompt_shown; then
    xvfb_check_signals paddles "$game_pid"
    xvfb_cut_connection "display lost at the question" Paddles "$game_pid" "$errors" paddles
else
    fail "display lost: no question shown"
fi

[ "$failures" = 0 ] && echo "paddles in a real window: all checks passed"
exit $((failures > 0))
