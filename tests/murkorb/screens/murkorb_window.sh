# Shell helpers for tests that watch the day/night game in a real window (source after
# tests/tools/xvfb.sh). They capture the window titled Murkorb with $XCAPTURE into $frame and
# read what it shows with frame_facts.py; `window` holds the window id for the keys.
MURKORB_FACTS="$(dirname "${BASH_SOURCE[0]}")/frame_facts.py"

# Captures the window and loads what it shows into RED_CORNER, TITLE_WHITE, PAUSED_LINES,
# HUD_WHITE and WORLD_LIT (see frame_facts.py).
look() {
    xvfb_capture --name Murkorb --ppm "$frame" || return 1
    eval "$(python3 "$MURKORB_FACTS" "$frame")"
}
menu_shown() { look && [ "$RED_CORNER" = 1 ] && [ "$TITLE_WHITE" -gt 100 ]; }
fresh_menu() { menu_shown && [ "$PAUSED_LINES" = 0 ]; }
paused_menu() { menu_shown && [ "$PAUSED_LINES" -gt 30 ]; }
in_play() { look && [ "$RED_CORNER" = 0 ] && [ "$HUD_WHITE" -gt 50 ] && [ "$WORLD_LIT" -gt 2000 ]; }

# hold_until KEY SECONDS CONDITION...: holds the key until the condition holds (the menu asks
# whether Enter or Space is held, so a short press could pass unseen on a busy machine).
hold_until() {
    local key=$1 seconds=$2
    shift 2
    xvfb_keydown "$window" "$key" || fail "$key not pressed"
    xvfb_wait_until "$seconds" "$@"
    local reached=$?
    xvfb_keyup "$window" "$key" || fail "$key not released"
    return $reached
}
