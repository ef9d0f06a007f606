#!/usr/bin/env bash
# The programs started where no window can be opened: no display named, an X server that
# does not run, a Wayland compositor that does not run, with or without SDL_VIDEODRIVER naming
# the driver. Each ends at once with exit code 1 and one line on standard error that gives the
# reason and names the display it looked for. A driver without a window, named on purpose,
# runs as asked.
# Usage: missing_display_test.sh PROGRAM...
set -u
source "$(dirname "$0")/../../tools/scratch.sh"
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
runtime="$scratch/runtime"
mkdir -m 700 "$runtime"
wayland=missing-compositor

# Started with the environment given as env arguments (unsets first), the program ends at once
# with exit code 1 and "<program>: cannot open a window: REASON".
# Usage: stops CASE REASON ENVIRONMENT...
stops() {
    local case=$1 reason=$2 code expected
    shift 2
    timeout 60 env -u SDL_VIDEODRIVER "$@" "$program" >/dev/null 2>"$scratch/err" </dev/null
    code=$?
    expected="$name: cannot open a window: $reason"
    [ "$code" = 1 ] || fail "$name, $case: exit code $code, not 1"
    [ "$(cat "$scratch/err")" = "$expected" ] ||
        fail "$name, $case: standard error is \"$(cat "$scratch/err")\", not \"$expected\""
}

# Started so, the program is still running after two seconds, with nothing on standard error.
# Usage: runs CASE ENVIRONMENT...
runs() {
    local case=$1 code
    shift
    timeout -k 10 2 env -u SDL_VIDEODRIVER "$@" "$program" >/dev/null 2>"$scratch/err" </dev/null
    code=$?
    [ "$code" = 124 ] || fail "$name, $case: ended with exit code $code within two seconds"
    [ ! -s "$scratch/err" ] || fail "$name, $case: standard error is \"$(cat "$scratch/err")\", not empty"
}

for program in "$@"; do
    name=$(basename "$program")
    stops "no display named" "no display (DISPLAY is not set)" -u DISPLAY -u WAYLAND_DISPLAY
    stops "empty DISPLAY" "no display (DISPLAY is not set)" -u WAYLAND_DISPLAY DISPLAY=
    stops "X server not running" "cannot reach the display $x_display" -u WAYLAND_DISPLAY DISPLAY="$x_display"
    stops "X server not running, Wayland named too" "cannot reach the display $x_display" \
        DISPLAY="$x_display" WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR="$runtime"
    stops "compositor not running" "cannot reach the display $wayland" \
        -u DISPLAY WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR="$runtime"
    stops "compositor by path not running" "cannot reach the display $runtime/$wayland" \
        -u DISPLAY WAYLAND_DISPLAY="$runtime/$wayland"
    stops "compositor without a runtime folder" "cannot reach the display $wayland (XDG_RUNTIME_DIR is not set)" \
        -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY="$wayland"
    stops "compositor with an empty runtime folder" "cannot reach the display $wayland (XDG_RUNTIME_DIR is not set)" \
        -u DISPLAY WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR=
    stops "compositor with a relative runtime folder" \
        "cannot reach the display $wayland (XDG_RUNTIME_DIR is not an absolute path: relative runtime)" \
        -u DISPLAY WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR="relative runtime"
    # An empty SDL_VIDEODRIVER names no driver.
    stops "empty driver, no display named" "no display (DISPLAY is not set)" \
        -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=
    stops "empty driver, X server not running" "cannot reach the display $x_display" \
        -u WAYLAND_DISPLAY SDL_VIDEODRIVER= DISPLAY="$x_display"
    # SDL_VIDEODRIVER names the driver (in any case), whatever else is named.
    stops "x11 driver, no display named" "no display (DISPLAY is not set)" -u DISPLAY SDL_VIDEODRIVER=x11
    stops "x11 driver, X server not running" "cannot reach the display $x_display" \
        SDL_VIDEODRIVER=X11 DISPLAY="$x_display" WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR="$runtime"
    stops "wayland driver, compositor not running" "cannot reach the display $wayland" \
        SDL_VIDEODRIVER=wayland DISPLAY="$x_display" WAYLAND_DISPLAY="$wayland" XDG_RUNTIME_DIR="$runtime"
    stops "wayland driver, default compositor not running" "cannot reach the display wayland-0" \
        -u WAYLAND_DISPLAY SDL_VIDEODRIVER=Wayland DISPLAY="$x_display" XDG_RUNTIME_DIR="$runtime"
    stops "wayland driver without a runtime folder" "cannot reach the display wayland-0 (XDG_RUNTIME_DIR is not set)" \
        -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=wayland
    stops "wayland driver, empty WAYLAND_DISPLAY" "no display (WAYLAND_DISPLAY is empty)" \
        SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY= XDG_RUNTIME_DIR="$runtime"
    # Drivers without a window, named on purpose.
    runs "offscreen driver" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
    runs "dummy driver" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy
done

[ "$failures" = 0 ] && echo "missing displays: all checks passed"
exit $((failures > 0))
