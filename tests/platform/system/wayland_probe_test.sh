#!/usr/bin/env bash
# The probe on a Wayland compositor (weston, shown in a window of a virtual X server) that
# goes away: the probe ends with one line naming the display and exit code 1, rather than
# taking the lost compositor's quit event for a close request and running on unseen.
# Usage: wayland_probe_test.sh PROBE XCAPTURE
set -u
PROBE=$1
export XCAPTURE=$2
source "$(dirname "$0")/../../tools/xvfb.sh"
xvfb_available && command -v weston >/dev/null || { echo "Xvfb, xdotool or weston missing: skipped"; exit 77; }

xvfb_start || exit 1
export XDG_RUNTIME_DIR="$XVFB_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=probe-wayland
xvfb_launch weston_pid weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so \
    --socket="$socket" --width=400 --height=300 --idle-time=0 >"$XVFB_TMP/weston.log" 2>&1
xvfb_wait_until 20 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$XVFB_TMP/weston.log" >&2; fail "weston did not start"; exit 1; }

errors="$XVFB_TMP/probe_errors"
xvfb_launch probe_pid env -u DISPLAY WAYLAND_DISPLAY="$socket" "$PROBE" >/dev/null 2>"$errors"
# The probe's red square, seen through weston's window on the X server.
screen="$XVFB_TMP/screen.ppm"
red_shown() {
    xvfb_capture --root --ppm "$screen" || return 1
    python3 - "$screen" <<'PY'
import sys
with open(sys.argv[1], 'rb') as f:
    for _ in range(3):
        f.readline()
    data = f.read()
red = sum(1 for i in range(0, len(data) - 2, 3) if data[i:i + 3] == b'\xff\x00\x00')
sys.exit(0 if red >= 300 else 1)
PY
}
if ! xvfb_wait_until 30 red_shown; then
    fail "the probe's window is not shown: $(cat "$errors")"
    exit 1
fi

kill "$weston_pid"
if xvfb_wait_exit "$probe_pid" 20; then
    [ "$XVFB_EXIT_CODE" = 1 ] || fail "exit code $XVFB_EXIT_CODE after the compositor went away"
    expected="window_probe: lost the connection to the display $socket"
    [ "$(cat "$errors")" = "$expected" ] || fail "standard error is \"$(cat "$errors")\", not \"$expected\""
else
    fail "still running 20 s after the compositor went away"
fi

[ "$failures" = 0 ] && echo "window probe on Wayland: all checks passed"
exit $((failures > 0))
