#!/usr/bin/env bash
# Runs the real-window tests again and again beside one busy loop per processor, to show that
# they hold on a loaded machine. The busy loops are started and stopped here.
# Usage: real_windows_under_load.sh RUNS BUILD_DIR [ASAN_BUILD_DIR]
#   BUILD_DIR: its real-window and bad-files tests; ASAN_BUILD_DIR: its bad-files tests
set -u
runs=$1
plain=$2
asan=${3:-}

burners=()
stop_burners() {
    [ "${#burners[@]}" -gt 0 ] && kill "${burners[@]}" 2>/dev/null
    burners=()
}
trap stop_burners EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < $(nproc); ++i)); do
    (while :; do :; done) &
    burners+=($!)
done

failed=0
for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs, load average $(cut -d' ' -f1 /proc/loadavg)"
    ctest --test-dir "$plain" --output-on-failure -L 'real_window|bad_files' -j 4 || failed=$((failed + 1))
    if [ -n "$asan" ]; then
        ctest --test-dir "$asan" --output-on-failure -L bad_files || failed=$((failed + 1))
    fi
done
stop_burners
echo "real-window tests under load: $failed of $runs runs had a failure"
exit $((failed > 0))
