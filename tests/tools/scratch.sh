# Shell library for test scripts (xvfb.sh, for those that open windows, builds on it): a
# temporary folder of the script's own in $scratch, removed when the script ends, and
# failed checks counted in $failures. Source it from bash. Without its folder the script stops
# at once, rather than going on with an empty path and writing elsewhere.
#
#   fail MESSAGE...          report a failed check and count it
#   within SECONDS CMD...    run CMD until it succeeds, at most SECONDS seconds

scratch=$(mktemp -d) || { echo "cannot make a temporary folder" >&2; exit 1; }
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
