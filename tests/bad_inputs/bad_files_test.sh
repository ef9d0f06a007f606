#!/usr/bin/env bash
# Both programs started for real, under a virtual X server, from a copy of the programs'
# folder with one file broken at a time. Each case has its documented outcome: "fails" (one
# line on standard error naming the file and the reason, exit code 1, within seconds) or
# "runs" (the program plays on and Escape ends it with exit code 0, nothing on standard error).
# Usage: bad_files_test.sh BIN_DIR XCAPTURE [unreadable]
#   unreadable: only the cases of data files that the program's user cannot read
set -u
BIN=$(realpath "$1")
export XCAPTURE=$2
selection=${3:-all}
case "$selection" in
    all | unreadable) ;;
    *) echo "bad_files_test.sh: unknown selection $selection" >&2; exit 2 ;;
esac
HERE=$(dirname "$0")
source "$HERE/../tools/xvfb.sh"
source "$HERE/../murkorb/screens/murkorb_window.sh"
xvfb_available || { echo "Xvfb or xdotool missing: skipped"; exit 77; }

WAIT=60  # a refused file ends the program at start-up; a hang must fail, not wait
xvfb_start 800x700x24 || exit 1

# Permissions do not apply to root: there the unreadable-file cases run as the user nobody,
# who must reach the working folder and the programs in it. A private TMPDIR (mode 700, as
# pam_tmpdir makes it) is closed to nobody, so the first usual temporary folder that nobody
# can enter is taken. Where none is, the run fails: those cases must not pass unrun.
locked_run_as=()
if [ "$(id -u)" = 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
        fail "unreadable files: run as root, they need setpriv and the user nobody"
        exit 1
    fi
    locked_run_as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
work=""
trap 'rm -rf "$work"; xvfb_cleanup' EXIT
for base in "${TMPDIR:-/tmp}" /tmp /var/tmp /dev/shm; do
    work=$(mktemp -d -p "$base" 2>/dev/null) || { work=""; continue; }
    chmod 755 "$work"
    if [ "${#locked_run_as[@]}" = 0 ] || "${locked_run_as[@]}" test -x "$work"; then
        break
    fi
    rm -rf "$work"
    work=""
done
if [ -z "$work" ]; then
    fail "unreadable files: no temporary folder that the user nobody can enter (tried ${TMPDIR:-/tmp}, /tmp, /var/tmp, /dev/shm)"
    exit 1
fi
frame="$work/frame.ppm"
# A sanitizer build's report must not pass for the programs' own exit code 1. Leaks are
# checked, except those of the system's libraries behind SDL (tests/tools/lsan.supp). The
# suppression file is read from a copy in the test's own folder, which every user of the test
# can read, whatever folder the checkout lies in; the sanitizer's options take a quoted value,
# so any path does.
cp "$HERE/../tools/lsan.supp" "$work/lsan.supp"
chmod 644 "$work/lsan.supp"
export ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=exitcode=87
export LSAN_OPTIONS="suppressions=\"$work/lsan.supp\":print_suppressions=0"
# SDL unloads the GL driver as it quits, before the leak check, and what the driver's own
# data held would then count as leaked: a sanitizer build's programs keep the driver loaded.
# The dynamic loader itself says where the GL library lies (ldconfig is not on every user's
# PATH); the driver sits in its dri/ folder.
keep_loaded=()
asan_runtime=$(ldd "$BIN/paddles" | awk '/libasan/ {print $3}')
if [ -n "$asan_runtime" ]; then
    gl_library=$(python3 -c '
import ctypes
ctypes.CDLL("libGLX_mesa.so.0")
print(next(line.split(maxsplit=5)[5].strip() for line in open("/proc/self/maps") if "/libGLX_mesa.so.0" in line))
' 2>/dev/null)
    gl_driver="$(dirname "$gl_library")/dri/swrast_dri.so"
    if [ -z "$gl_library" ] || [ ! -f "$gl_driver" ]; then
        fail "sanitizer build: the GL driver swrast_dri.so was not found (GL library: ${gl_library:-none})"
        exit 1
    fi
    keep_loaded=(env LD_PRELOAD="$asan_runtime $gl_driver")
fi
broken() { python3 "$HERE/broken_files.py" "$@"; }

# A fresh copy of the programs and their files in $work/bin.
fresh_copy() {
    rm -rf "$work/bin"
    mkdir -p "$work/bin"
    cp -r "$BIN/murkorb" "$BIN/paddles" "$BIN/res" "$BIN/powerup.png" "$work/bin/"
    chmod -R a+rX "$work/bin"  # whatever the umask, for the user nobody
}

# fails CASE PROGRAM FILE [REASON]: exit code 1 and one line naming the file (and the reason).
# The program runs as the user in $run_as when that is set.
fails() {
    local name=$1 program=$2 file=$3 reason=${4:-}
    timeout "$WAIT" "${run_as[@]}" "${keep_loaded[@]}" "$work/bin/$program" >/dev/null 2>"$work/err"
    local code=$?
    [ "$code" = 1 ] || fail "$name: exit code $code, not 1 ($(cat "$work/err"))"
    grep -qF "$file" "$work/err" || fail "$name: the message does not name $file: $(cat "$work/err")"
    grep -qF "$reason" "$work/err" || fail "$name: the message does not say \"$reason\": $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$name: not one line: $(cat "$work/err")"
    echo "$name: exit code $code, $(cat "$work/err")"
}
run_as=()

# Holds a key for a while in the window.
hold() {
    xvfb_keydown "$window" "$1" && sleep "$2" && xvfb_keyup "$window" "$1"
}

# ends_with_escape CASE: Escape, again every few seconds on a busy machine, ends the program
# with exit code 0 and nothing on standard error. An Escape that cannot be sent because the
# window is already gone (a sanitizer build checking for leaks as it ends) is no failure: the
# program's end decides.
ends_with_escape() {
    local name=$1 tries unsent=0
    XVFB_EXIT_CODE=""
    for ((tries = 0; tries < WAIT / 5; ++tries)); do
        xvfb_key "$window" Escape 2>/dev/null || unsent=$((unsent + 1))
        xvfb_wait_exit "$game_pid" 5 && break
    done
    if [ -z "$XVFB_EXIT_CODE" ]; then
        fail "$name: Escape did not end the program ($unsent of $tries presses could not be sent)"
        kill "$game_pid" 2>/dev/null
        return 1
    fi
    [ "$XVFB_EXIT_CODE" = 0 ] || { fail "$name: exit code $XVFB_EXIT_CODE after Escape"; return 1; }
    [ -s "$work/err" ] && { fail "$name: wrote to standard error: $(cat "$work/err")"; return 1; }
    return 0
}

# Waits for the program's window; keys sent before the program listens would be lost.
open_window() {
    window=$(xvfb_wait_window "$1" "$WAIT")
    [ -n "$window" ] && sleep 2
}

# murkorb_runs CASE: a new game played for a few seconds in every direction, a pause in the
# menu, and the end.
murkorb_runs() {
    local name=$1
    xvfb_launch game_pid "${keep_loaded[@]}" "$work/bin/murkorb" 2>"$work/err"
    if ! open_window Murkorb || ! xvfb_wait_until "$WAIT" fresh_menu; then
        fail "$name: no menu ($(cat "$work/err"))"
        kill "$game_pid" 2>/dev/null
        return
    fi
    hold_until Return "$WAIT" in_play || fail "$name: Enter started no game"
    for key in d s a w; do hold "$key" 1; done
    kill -0 "$game_pid" 2>/dev/null || { fail "$name: the program ended while playing"; return; }
    xvfb_key "$window" Escape || fail "$name: Escape not sent"
    xvfb_wait_until "$WAIT" paused_menu || fail "$name: Escape in play showed no paused menu"
    ends_with_escape "$name" && echo "$name: played, paused and ended with exit code 0"
}

# paddles_runs CASE: the computer against nobody for a few seconds, then the end.
paddles_runs() {
    local name=$1
    xvfb_launch game_pid "${keep_loaded[@]}" "$work/bin/paddles" 2>"$work/err"
    open_window Paddles || { fail "$name: no window ($(cat "$work/err"))"; return; }
    xvfb_key "$window" 1 || fail "$name: 1 not sent"
    hold Up 1
    kill -0 "$game_pid" 2>/dev/null || { fail "$name: the program ended while playing"; return; }
    ends_with_escape "$name" && echo "$name: played and ended with exit code 0"
}

map=res/map.txt
if [ "$selection" = all ]; then
    fresh_copy; rm "$work/bin/$map";                                  fails "map missing" murkorb "$map" "no such file or directory"
    fresh_copy; : >"$work/bin/$map";                                  murkorb_runs "map empty (all floor)"
    fresh_copy; broken truncate "$work/bin/$map";                     murkorb_runs "map truncated halfway"
    fresh_copy; broken random 40602 "$work/bin/$map";                 murkorb_runs "map of random bytes"
    fresh_copy; broken map no-ring "$work/bin/$map";                  murkorb_runs "map without its outer ring of walls"
    fresh_copy; broken map all-walls "$work/bin/$map";                fails "map without free floor" murkorb "$map"
    fresh_copy; broken map floor-only-on-ring "$work/bin/$map";       fails "map with floor only on its outer ring" murkorb "$map"

    for sheet in res/gfx.png res/tiles.png; do
        fresh_copy; rm "$work/bin/$sheet";                            fails "$sheet missing" murkorb "$sheet" "no such file or directory"
        fresh_copy; echo "not a picture" >"$work/bin/$sheet";         fails "$sheet not PNG" murkorb "$sheet"
        fresh_copy; : >"$work/bin/$sheet";                            fails "$sheet empty" murkorb "$sheet"
        fresh_copy; broken truncate "$work/bin/$sheet";               fails "$sheet truncated" murkorb "$sheet"
    done
    fresh_copy; broken png 128 256 "$work/bin/res/gfx.png";           fails "res/gfx.png with 128 of 256 cells" murkorb res/gfx.png
    fresh_copy; broken png 32 24 "$work/bin/res/tiles.png";           fails "res/tiles.png with 12 of 16 cells" murkorb res/tiles.png
    fresh_copy; broken png 16 16 "$work/bin/res/tiles.png";           fails "res/tiles.png of 16x16 pixels" murkorb res/tiles.png
    fresh_copy; broken black 16384 16384 "$work/bin/res/gfx.png";     fails "res/gfx.png of 16384x16384 pixels in 32 KB" murkorb res/gfx.png "picture too large"

    fresh_copy; rm "$work/bin/powerup.png";                           fails "powerup.png missing" paddles powerup.png "no such file or directory"
    fresh_copy; broken black 16384 16384 "$work/bin/powerup.png";     fails "powerup.png of 16384x16384 pixels in 32 KB" paddles powerup.png "picture too large"
    fresh_copy; echo "not a picture" >"$work/bin/powerup.png";        fails "powerup.png not PNG" paddles powerup.png
    fresh_copy; broken truncate "$work/bin/powerup.png";              fails "powerup.png truncated" paddles powerup.png
    fresh_copy; broken png 1 1 "$work/bin/powerup.png";               paddles_runs "powerup.png of one pixel"
fi

# What is no regular file, or cannot be read, in place of each data file: refused at once.
# As root the unreadable files are tried as the user nobody (see the working folder above).
for target in "murkorb $map" "murkorb res/gfx.png" "murkorb res/tiles.png" "paddles powerup.png"; do
    read -r program file <<<"$target"
    if [ "$selection" = all ]; then
        fresh_copy; rm "$work/bin/$file"; mkdir "$work/bin/$file";    fails "$file a folder" "$program" "$file" "is a directory"
        fresh_copy; rm "$work/bin/$file"; mkfifo "$work/bin/$file";   fails "$file a FIFO" "$program" "$file" "not a regular file"
        fresh_copy; ln -sf /dev/zero "$work/bin/$file";               fails "$file linked to /dev/zero" "$program" "$file" "not a regular file"
    fi
    fresh_copy; chmod 000 "$work/bin/$file"
    run_as=("${locked_run_as[@]}");                                   fails "$file unreadable" "$program" "$file" "permission denied"
    run_as=()
done

[ "$failures" = 0 ] && echo "bad files: all cases had their documented outcome"
exit $((failures > 0))
