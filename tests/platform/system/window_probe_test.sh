#!/usr/bin/env bash
# The probe in a real window under a virtual X server: its pixels, its keys (two keys of one
# code held together too), closing the window, Space ending it, a start without any display,
# the signals it ignores, and a display that goes away.
# Usage: window_probe_test.sh PROBE XCAPTURE
set -u
PROBE=$1
export XCAPTURE=$2
source "$(dirname "$0")/../../tools/xvfb.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

# No display: one line naming the reason, exit code 1.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$PROBE" >/dev/null 2>"$XVFB_TMP/no_display_errors"
code=$?
lines=$(wc -l <"$XVFB_TMP/no_display_errors")
message=$(cat "$XVFB_TMP/no_display_errors")
[ "$code" = 1 ] || fail "without a display the exit code is $code, not 1"
[ "$lines" = 1 ] || fail "without a display $lines lines on standard error, not 1: $message"
[[ "$message" == window_probe:\ cannot\ open\ a\ window:\ ?* ]] || fail "unexpected message: $message"

xvfb_start || exit 1
out="$XVFB_TMP/probe_out"
xvfb_launch probe_pid "$PROBE" >"$out"
window=$(xvfb_wait_window probe 20)
if [ -z "$window" ]; then
    fail "no window titled probe; the probe is $(kill -0 "$probe_pid" 2>/dev/null && echo running || echo gone)"
    exit 1
fi
xvfb_check_signals probe "$probe_pid"

# The expected pixels: red 10,10 20x20, green 50,20 30x10, black elsewhere.
expected="10,10 FF0000
29,29 FF0000
30,30 000000
9,10 000000
10,9 000000
50,20 00FF00
79,29 00FF00
80,29 000000
79,30 000000
0,0 000000
199,149 000000"
args=()
while read -r point _; do args+=(--pixel "$point"); done <<<"$expected"
pixels_match() { [ "$(xvfb_capture --name probe "${args[@]}")" = "$expected" ]; }
xvfb_wait_until 20 pixels_match || fail "pixels: $(xvfb_capture --name probe "${args[@]}" | tr '\n' ' ')"
[ "$(xvfb_capture --name probe --size)" = "200 150" ] || fail "window size $(xvfb_capture --name probe --size)"

# The text: some white pixels in its box, none left of it.
ppm="$XVFB_TMP/probe.ppm"
xvfb_capture --name probe --ppm "$ppm" || fail "no capture"
white_in_box=$(python3 - "$ppm" <<'PY'
import sys
with open(sys.argv[1], 'rb') as f:
    f.readline()
    width, _ = map(int, f.readline().split())
    f.readline()
    data = f.read()
def pixel(x, y):
    i = (y * width + x) * 3
    return data[i:i + 3]
inside = sum(pixel(x, y) == b'\xff\xff\xff' for y in range(100, 116) for x in range(10, 50))
outside = sum(pixel(x, y) != b'\x00\x00\x00' for y in range(95, 121) for x in range(0, 10))
print(inside, outside)
PY
)
read -r inside outside <<<"$white_in_box"
[ "${inside:-0}" -gt 20 ] || fail "text: $inside white pixels in its box"
[ "${outside:-1}" = 0 ] || fail "text: $outside pixels left of its box"

# Keys reach the program as its key codes, and typed characters in their order; a keypad
# digit types its digit but is no main-row digit key (xdotool presses Num Lock, 144, to
# type the keypad's 3).
xvfb_key "$window" a shift+b 1 Return KP_Enter Escape Up Left Right Down BackSpace Tab ctrl KP_3 F1 \
    || fail "keys not sent"
keys_expected="key 8
key 9
key 13
key 16
key 17
key 27
key 37
key 38
key 39
key 40
key 49
key 65
key 66
key 99
key 112
key 144"
chars_expected="char 97
char 66
char 49
char 51"
keys_seen() { [ "$(grep '^key' "$out" | sort -u -k2n)" = "$keys_expected" ]; }
xvfb_wait_until 20 keys_seen || fail "keys: $(grep '^key' "$out" | sort -u -k2n | tr '\n' ' ')"
[ "$(grep '^char' "$out")" = "$chars_expected" ] || fail "characters: $(grep '^char' "$out" | tr '\n' ' ')"
[ "$(grep -c '^key 13$' "$out")" = 2 ] || fail "Enter and keypad Enter: $(grep -c '^key 13$' "$out") presses"

# A window found while a program starts can be replaced by another of the same title (SDL does so
# as it loads its renderer): keys sent to the first still reach the program.
xvfb_note_window 0x1ffff1 probe
xvfb_key 0x1ffff1 F2 || fail "a key to a replaced window of the probe not sent"
key_f2_seen() { grep -qx "key 113" "$out"; }
xvfb_wait_until 20 key_f2_seen || fail "a key sent to a replaced window of the probe did not arrive"

# A code stays held while any key that gives it is held: of two keys of one code, the first goes
# up while the second is down. X (88), pressed after that, shows that the release has arrived.
# Keys are sent by X keycode (evdev): by name, xdotool sends some modifiers otherwise than asked.
last_held() { grep '^held' "$out" | tail -n 1; }
held_is() { [ "$(last_held)" = "held $1" ]; }
x_key=53
while read -r first second code keys; do
    { xvfb_keydown "$window" "$first" && xvfb_keydown "$window" "$second" && xvfb_keyup "$window" "$first" &&
        xvfb_keydown "$window" "$x_key"; } || fail "$keys: keys not sent"
    xvfb_wait_until 20 held_is "$code 88" || fail "$keys, the first up: $(last_held), not held $code 88"
    { xvfb_keyup "$window" "$x_key" && xvfb_keyup "$window" "$second"; } || fail "$keys: keys not released"
    xvfb_wait_until 20 held_is none || fail "$keys, both up: $(last_held)"
done <<'KEYS'
50 62 16 left Shift, right Shift
62 50 16 right Shift, left Shift
37 105 17 left Ctrl, right Ctrl
64 108 18 left Alt, right Alt
36 104 13 Enter, keypad Enter
KEYS

# Closing the window ends nothing: the close request comes before Space, and the probe
# still answers Space afterwards.
xvfb_capture --name probe --close || fail "close request not sent"
xvfb_key "$window" space || fail "key not sent"
if xvfb_wait_exit "$probe_pid" 20; then
    [ "$XVFB_EXIT_CODE" = 0 ] || fail "exit code $XVFB_EXIT_CODE after Space"
    [ "$(tail -n 1 "$out")" = space ] || fail "standard output ends with: $(tail -n 1 "$out")"
else
    fail "Space did not end the probe"
fi

# The display goes away (the session ends, or the window manager kills the client).
errors="$XVFB_TMP/probe_errors"
xvfb_launch probe_pid "$PROBE" >/dev/null 2>"$errors"
window=$(xvfb_wait_window probe 20)
if [ -n "$window" ]; then
    xvfb_cut_connection "display lost" probe "$probe_pid" "$errors" window_probe
else
    fail "display lost: no window titled probe"
fi

[ "$failures" = 0 ] && echo "window probe: all checks passed"
exit $((failures > 0))
