#!/usr/bin/env bash
# The README's screenshots show what the programs draw now: both screenshot tools write their
# pictures into a temporary folder, and each must have the pixels of the committed one in docs/.
# Usage: screenshots_current_test.sh MURKORB_SCREENSHOTS PADDLES_SCREENSHOTS POWERUP_PNG SAME_PIXELS DOCS
set -u
MURKORB_SCREENSHOTS=$1
PADDLES_SCREENSHOTS=$2
POWERUP=$3
SAME_PIXELS=$4
DOCS=$5

fresh=$(mktemp -d) || exit 1
trap 'rm -rf "$fresh"' EXIT

"$MURKORB_SCREENSHOTS" "$fresh" || { echo "FAIL: murkorb_screenshots did not write its pictures"; exit 1; }
"$PADDLES_SCREENSHOTS" "$POWERUP" "$fresh" >/dev/null ||
    { echo "FAIL: paddles_screenshots did not write its pictures"; exit 1; }

stale=0
for name in murkorb-menu.png murkorb-play.png paddles-play.png paddles-winner.png; do
    if "$SAME_PIXELS" "$DOCS/$name" "$fresh/$name"; then
        echo "ok: docs/$name"
    else
        echo "FAIL: docs/$name is not what the program draws now"
        stale=$((stale + 1))
    fi
done
if [ "$stale" -gt 0 ]; then
    echo "$stale of 4 screenshots are stale: check the change, then write them again with"
    echo "  cmake --build <build folder> --target murkorb_docs_screenshots paddles_docs"
    exit 1
fi
