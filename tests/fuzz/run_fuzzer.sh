#!/usr/bin/env bash
# Runs one fuzz target over a fresh working corpus seeded from the committed seeds.
# New inputs go to the working corpus only, never into the seed folder. With FUZZ_SECONDS
# set, a -runs=N option is replaced by -max_total_time=$FUZZ_SECONDS.
# The targets write each input to a file in a temporary folder of this run's own, in memory
# where /dev/shm can be written. It is removed when the run ends, also by Ctrl+C, SIGTERM or a
# crash, where the target's own clean-up does not run; SIGKILL cannot be caught, so a run
# killed by it leaves the folder behind. The exit code is the target's.
# Usage: run_fuzzer.sh FUZZER WORK_CORPUS SEEDS [libFuzzer options...]
set -eu
fuzzer=$(realpath "$1") work=$(realpath -m "$2") seeds=$(realpath "$3")
shift 3
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
options=()
for option in "$@"; do
    if [ -n "${FUZZ_SECONDS:-}" ] && [[ $option == -runs=* ]]; then
        option=-max_total_time=$FUZZ_SECONDS
    fi
    options+=("$option")
done
rm -rf "$work"
mkdir -p "$work"
# The target runs in the background, since bash runs a trap only once the foreground command
# has ended: SIGINT and SIGTERM are passed on to it at once. It gets back the SIGINT and
# SIGQUIT that a script's background commands ignore, so that Ctrl+C reaches it directly, as
# it reaches a command in the foreground.
(
    trap - INT QUIT
    exec "$fuzzer" "${options[@]}" -print_final_stats=1 "$work" "$seeds"
) &
target=$!
trap 'kill -INT "$target" 2>/dev/null || :' INT
trap 'kill -TERM "$target" 2>/dev/null || :' TERM
# A trapped signal ends a wait early: wait again until the target has ended.
while kill -0 "$target" 2>/dev/null; do
    wait "$target" || :
done
status=0
wait "$target" || status=$?
exit "$status"
