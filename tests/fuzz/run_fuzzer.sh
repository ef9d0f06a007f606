#!/usr/bin/env bash
# Runs one fuzz target over a fresh working corpus seeded from the committed seeds.
# New inputs go to the working corpus only, never into the seed folder. With FUZZ_SECONDS
# set, a -runs=N option is replaced by -max_total_time=$FUZZ_SECONDS.
# The targets write each input to a file in a temporary folder of this run's own, in memory
# where /dev/shm can be written; it is removed however the run ends (Ctrl+C and crashes too,
# where the target's own clean-up does not run).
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
trap 'exit 130' INT TERM
options=()
for option in "$@"; do
    if [ -n "${FUZZ_SECONDS:-}" ] && [[ $option == -runs=* ]]; then
        option=-max_total_time=$FUZZ_SECONDS
    fi
    options+=("$option")
done
rm -rf "$work"
mkdir -p "$work"
"$fuzzer" "${options[@]}" -print_final_stats=1 "$work" "$seeds"
