#!/usr/bin/env bash
# Runs the present-pacing benchmark in a real window under a virtual X server.
# Usage: present_pacing.sh PRESENT_PACING
set -u
source "$(dirname "$0")/../tests/tools/xvfb.sh"
xvfb_available || { echo "Xvfb or xdotool missing: real-window pacing not measured"; exit 0; }
xvfb_start || exit 1
"$1"
