#!/usr/bin/env bash
# The unreadable-file cases of bad_files_test.sh run, and are not skipped, under a private
# TMPDIR (mode 700, as pam_tmpdir makes it) and the umask 077 of a strict login. As root they
# run as the user nobody, who can enter neither that folder nor what the umask closes; as any
# other user they run as that user.
# Usage: private_tmpdir_test.sh BIN_DIR XCAPTURE
set -u
source "$(dirname "$0")/../tools/scratch.sh"
chmod 700 "$scratch"
out=$(umask 077 && TMPDIR="$scratch" bash "$(dirname "$0")/bad_files_test.sh" "$1" "$2" unreadable 2>&1)
code=$?
[ "$code" = 77 ] && { echo "$out"; exit 77; }
[ "$code" = 0 ] || fail "exit code $code"
for file in res/map.txt res/gfx.png res/tiles.png powerup.png; do
    grep -q "^$file unreadable: exit code 1, " <<<"$out" || fail "the case \"$file unreadable\" did not run"
done
echo "$out"
[ "$failures" = 0 ] && echo "unreadable files under a private TMPDIR: all cases ran and passed"
exit $((failures > 0))
