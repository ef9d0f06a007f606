# Shell library for tests that drive a real window under a virtual X server.
# Source it from bash; every wait is bounded and everything started is stopped on exit.
#
#   xvfb_start [WIDTHxHEIGHTxDEPTH]  start Xvfb on a free display and export DISPLAY
#   xvfb_launch VAR CMD...          start CMD in the background; its pid goes to VAR and is
#                                   stopped on exit if still running
#   xvfb_wait_window TITLE [SECS]   print the id of the window named TITLE once it exists
#   xvfb_note_window WINDOW TITLE   note that the window was found by TITLE (xvfb_wait_window
#                                   does): one that cannot be focused is looked up again by it
#   xvfb_key WINDOW KEY...          focus the window and press and release the keys (xdotool names)
#   xvfb_keydown / xvfb_keyup WINDOW KEY
#   xvfb_wait_until SECS CMD...     run CMD until it succeeds, at most SECS seconds
#   xvfb_wait_exit PID [SECS]       wait for a started program to end; its exit code in
#                                   XVFB_EXIT_CODE; fails when it is still running after SECS
#   xvfb_capture ARGS...            run the xcapture tool ($XCAPTURE) with ARGS
#   xvfb_cut_connection CASE TITLE PID ERRORS NAME
#                                   the server drops the connection of the program whose
#                                   window is named TITLE (as when the session ends); checks
#                                   that the program ends with exit code 1 and the one line on
#                                   its standard error (the file ERRORS) that names the display
#   xvfb_check_signals CASE PID     the running program ignores SIGPIPE (so that a write to a
#                                   lost display's connection fails instead of ending it
#                                   silently), and SIGINT and SIGTERM still end it: neither is
#                                   caught, SIGTERM is not ignored (a program started in the
#                                   background by a script ignores SIGINT from its start)
#   fail MESSAGE...                 report a failed check and count it in $failures
#
# XVFB_TMP is a folder of the run's own (scratch.sh's), made when this file is sourced and
# removed on exit however the script ends (SIGKILL aside; a caller that sets its own EXIT trap
# calls xvfb_cleanup in it): the caller's temporary files go there.
#
# A caller without Xvfb or xdotool can skip: xvfb_available || exit 77

source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
XVFB_TMP=$scratch
XVFB_PID=""
XVFB_CHILDREN=()
XVFB_EXIT_CODE=""
: "${XCAPTURE:=xcapture}"

xvfb_available() {
    command -v Xvfb >/dev/null && command -v xdotool >/dev/null
}

xvfb_cleanup() {
    local pid
    for pid in "${XVFB_CHILDREN[@]}"; do
        kill "$pid" 2>/dev/null
    done
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    [ -n "$XVFB_TMP" ] && rm -rf "$XVFB_TMP"
    XVFB_PID=""
    XVFB_CHILDREN=()
}
trap xvfb_cleanup EXIT
trap 'exit 130' INT TERM

xvfb_wait_until() { within "$@"; }

xvfb_start() {
    local screen=${1:-640x480x24}
    # Xvfb chooses a free display itself and writes its number to the descriptor. Without
    # -noreset the server resets whenever its last client leaves, and a program that connects
    # during that reset cannot open its window (seen between the back-to-back starts of the
    # bad-files test on a busy machine).
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$XVFB_TMP/display" 2>"$XVFB_TMP/xvfb.log" &
    XVFB_PID=$!
    if ! xvfb_wait_until 20 test -s "$XVFB_TMP/display"; then
        echo "xvfb.sh: Xvfb did not start" >&2
        cat "$XVFB_TMP/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(tr -d '\n' <"$XVFB_TMP/display")"
    if ! xvfb_wait_until 20 xvfb_answers; then
        echo "xvfb.sh: Xvfb on $DISPLAY does not answer" >&2
        return 1
    fi
}

xvfb_answers() {
    timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

xvfb_launch() {
    local var=$1
    shift
    "$@" &
    local pid=$!
    XVFB_CHILDREN+=("$pid")
    printf -v "$var" '%s' "$pid"
}

xvfb_find_window() {
    XVFB_WINDOW=$(timeout 5 xdotool search --name "^${1}\$" 2>/dev/null | head -n 1)
    [ -n "$XVFB_WINDOW" ]
}

# Polls instead of "search --sync": a search fails outright when a window that it walks
# disappears meanwhile, as the short-lived windows of a starting program do. The title is noted
# in a file, since callers run this in a subshell.
xvfb_wait_window() {
    local title=$1 seconds=${2:-20}
    xvfb_wait_until "$seconds" xvfb_find_window "$title" || return 1
    xvfb_note_window "$XVFB_WINDOW" "$title"
    echo "$XVFB_WINDOW"
}

xvfb_note_window() {
    printf '%s\t%s\n' "$1" "$2" >>"$XVFB_TMP/window_titles"
}

# Focuses the window; a busy machine can starve xdotool past its timeout, so it tries thrice.
# The window found may have been a starting program's first one, which SDL replaces by another
# of the same title while it loads its renderer: a window that cannot be focused is looked up
# again by the title it was found by.
xvfb_focus() {
    local window=$1 title try
    title=$(awk -F '\t' -v id="$window" '$1 == id {print $2; exit}' "$XVFB_TMP/window_titles" 2>/dev/null)
    for try in 1 2 3; do
        timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null && return 0
        [ -n "$title" ] && xvfb_find_window "$title" && window=$XVFB_WINDOW
    done
    return 1
}

xvfb_key() {
    local window=$1
    shift
    xvfb_focus "$window" && timeout 10 xdotool key --clearmodifiers "$@"
}

xvfb_keydown() {
    xvfb_focus "$1" && timeout 10 xdotool keydown "$2"
}

xvfb_keyup() {
    xvfb_focus "$1" && timeout 10 xdotool keyup "$2"
}

xvfb_capture() {
    "$XCAPTURE" "$@"
}

xvfb_wait_exit() {
    local pid=$1 seconds=${2:-20}
    if ! xvfb_wait_until "$seconds" eval "! kill -0 $pid 2>/dev/null"; then
        return 1
    fi
    wait "$pid"
    XVFB_EXIT_CODE=$?
    return 0
}

xvfb_cut_connection() {
    local case=$1 title=$2 pid=$3 errors=$4 name=$5 try
    # The window is looked up on each try: a starting program's first window can be replaced
    # by another (SDL recreates it for its renderer), and the server refuses to drop a client
    # by a window that is gone. As with focusing, a starved xdotool is given three tries too;
    # the program's end decides.
    for try in 1 2 3; do
        xvfb_find_window "$title" && timeout 10 xdotool windowkill "$XVFB_WINDOW" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    if ! xvfb_wait_exit "$pid" 20; then
        fail "$case: still running 20 s after losing the display"
        kill -9 "$pid" 2>/dev/null
        return 1
    fi
    [ "$XVFB_EXIT_CODE" = 1 ] || fail "$case: exit code $XVFB_EXIT_CODE after losing the display"
    local expected="$name: lost the connection to the display $DISPLAY"
    [ "$(cat "$errors")" = "$expected" ] || fail "$case: standard error is \"$(cat "$errors")\", not \"$expected\""
}

xvfb_check_signals() {
    local case=$1 pid=$2 ignored caught
    ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    if [ -z "$ignored" ] || [ -z "$caught" ]; then
        fail "$case: no signal masks for process $pid"
        return 1
    fi
    # Signal N is bit N-1: SIGINT 2, SIGPIPE 13, SIGTERM 15.
    local sigint=$((1 << 1)) sigpipe=$((1 << 12)) sigterm=$((1 << 14))
    ((0x$ignored & sigpipe)) || fail "$case: SIGPIPE is not ignored (SigIgn $ignored)"
    ((0x$ignored & sigterm)) && fail "$case: SIGTERM is ignored (SigIgn $ignored)"
    ((0x$caught & (sigint | sigterm))) && fail "$case: SIGINT or SIGTERM is caught (SigCgt $caught)"
    return 0
}
