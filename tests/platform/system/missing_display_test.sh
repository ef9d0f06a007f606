#!/usr/bin/env bash
# The programs started where no window can be opened: no display named, an X server that
# does not run, a Wayland compositor that does not run. Each ends at once with exit code 1
# and one line on standard error that gives the reason and names the display it looked for.
# Usage: missing_display_test.sh PROGRAM...
set -u
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# A sanitizer build's report must not pass for the programs' own exit code 1. Leaks are
# checked, except those of the system's libraries behind SDL.
export ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=exitcode=87
# Quoted, since the checkout's path may hold a space.
export LSAN_OPTIONS="suppressions=\"$(realpath "$(dirname "$0")/../../tools/lsan.supp")\":print_suppressions=0"

# An X display number with no server: no socket (a file or an abstract one) and no lock.
free_display() {
    local n
    for ((n = 900; n < 1000; ++n)); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
        echo ":$n"
        return 0
    done
    return 1
}
x_display=$(free_display) || { fail "no free display number from :900 to :999"; exit 1; }
# A runtime folder of our own, empty, so no compositor listens in it.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
wayland=missing-compositor

# case | environment (env arguments: unsets first) | the reason after "cannot open a window: "
cases="no display named|-u DISPLAY -u WAYLAND_DISPLAY|no display (DISPLAY is not set)
empty DISPLAY|-u WAYLAND_DISPLAY DISPLAY=|no display (DISPLAY is not set)
X server not running|-u WAYLAND_DISPLAY DISPLAY=$x_display|cannot reach the display $x_display
X server not running, Wayland named too|DISPLAY=$x_display WAYLAND_DISPLAY=$wayland XDG_RUNTIME_DIR=$runtime|cannot reach the display $x_display
compositor not running|-u DISPLAY WAYLAND_DISPLAY=$wayland XDG_RUNTIME_DIR=$runtime|cannot reach the display $wayland
compositor by path not running|-u DISPLAY WAYLAND_DISPLAY=$runtime/$wayland|cannot reach the display $runtime/$wayland
compositor without a runtime folder|-u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=$wayland|cannot reach the display $wayland (XDG_RUNTIME_DIR is not set)"

for program in "$@"; do
    name=$(basename "$program")
    while IFS='|' read -r case environment reason; do
        # shellcheck disable=SC2086  # the environment is a list of env arguments
        timeout 60 env -u SDL_VIDEODRIVER $environment "$program" >/dev/null 2>"$work/err" </dev/null
        code=$?
        expected="$name: cannot open a window: $reason"
        [ "$code" = 1 ] || fail "$name, $case: exit code $code, not 1"
        [ "$(cat "$work/err")" = "$expected" ] ||
            fail "$name, $case: standard error is \"$(cat "$work/err")\", not \"$expected\""
    done <<<"$cases"
done

[ "$failures" = 0 ] && echo "missing displays: all checks passed"
exit $((failures > 0))
