#!/usr/bin/env bash
# The probe in a real window while the user switches keyboard layouts: a key held across the
# switch is released with the code it went down with, keys pressed afterwards get the new
# layout's codes, and a code that two held keys come to share stays held until both are up.
# Keys are sent by X keycode (evdev: 38 is where US keyboards have A, 58 where they have M),
# since xdotool would look a key name up in whichever layout is in force.
# Usage: layout_switch_test.sh PROBE XCAPTURE
set -u
PROBE=$1
export XCAPTURE=$2
source "$(dirname "$0")/../../tools/xvfb.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }
command -v setxkbmap >/dev/null || { echo "setxkbmap missing: skipped"; exit 77; }

xvfb_start || exit 1
setxkbmap us || { fail "setxkbmap us failed"; exit 1; }
out="$XVFB_TMP/probe_out"
xvfb_launch probe_pid "$PROBE" >"$out"
window=$(xvfb_wait_window probe 20)
if [ -z "$window" ]; then
    fail "no window titled probe; the probe is $(kill -0 "$probe_pid" 2>/dev/null && echo running || echo gone)"
    exit 1
fi

last_held() { grep '^held' "$out" | tail -n 1; }
held_is() { [ "$(last_held)" = "held $1" ]; }
pressed() { grep -qx "key $1" "$out"; }

# A held under us; the layout becomes French, where that key types q (81); then released.
xvfb_keydown "$window" 38 || fail "key not pressed"
xvfb_wait_until 20 held_is 65 || fail "A held under us: $(last_held)"
setxkbmap fr || fail "setxkbmap fr failed"
xvfb_keyup "$window" 38 || fail "key not released"
xvfb_wait_until 20 held_is none || fail "after the release under fr: $(last_held)"

# Pressed now, the same key is Q, and the key where US keyboards have M types a comma (188).
xvfb_key "$window" 38 58 || fail "keys not sent"
xvfb_wait_until 20 pressed 81 || fail "the A key under fr is not Q: $(grep '^key' "$out" | tr '\n' ' ')"
xvfb_wait_until 20 pressed 188 || fail "the comma under fr: $(grep '^key' "$out" | tr '\n' ' ')"
if grep -qx "key 77" "$out"; then fail "the comma under fr came as M (77)"; fi
xvfb_wait_until 20 held_is none || fail "after the presses under fr: $(last_held)"

# Two keys that the switch gives one code: A held under us (65), then under fr the key where us
# has Q, which types a there. The first goes up; the code stays held by the second. S (83),
# pressed after that, shows that the release has arrived.
setxkbmap us || fail "setxkbmap us failed"
xvfb_keydown "$window" 38 || fail "key not pressed"
xvfb_wait_until 20 held_is 65 || fail "A held under us: $(last_held)"
setxkbmap fr || fail "setxkbmap fr failed"
{ xvfb_keydown "$window" 24 && xvfb_keyup "$window" 38 && xvfb_keydown "$window" 39; } || fail "keys not sent"
xvfb_wait_until 20 held_is "65 83" ||
    fail "under fr, the key that was A went up while the one typing a is down: $(last_held), not held 65 83"
{ xvfb_keyup "$window" 39 && xvfb_keyup "$window" 24; } || fail "keys not released"
xvfb_wait_until 20 held_is none || fail "after both keys went up: $(last_held)"

xvfb_key "$window" space || fail "key not sent"
if xvfb_wait_exit "$probe_pid" 20; then
    [ "$XVFB_EXIT_CODE" = 0 ] || fail "exit code $XVFB_EXIT_CODE after Space"
else
    fail "Space did not end the probe"
fi

[ "$failures" = 0 ] && echo "layout switch: all checks passed"
exit $((failures > 0))
