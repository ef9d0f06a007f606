#!/usr/bin/env bash
# A test script that cannot make its temporary folder (TMPDIR names no folder) stops at once
# with a failure, rather than going on with an empty path and writing into / instead. Each
# script runs with stand-ins first on PATH (for the commands that would write there, mkdir,
# touch, cp, cat, and for the programs it runs) and as its programs; a stand-in notes each
# call and does nothing else, and none may be called beyond the look-ups that a script makes
# before its folder (id -u, git rev-parse). That shows the fault for any user, though only
# root could write into /.
# Usage: no_temp_folder_test.sh
set -u
tests="$(cd "$(dirname "$0")/.." && pwd)"
source "$(dirname "$0")/scratch.sh"

stubs="$scratch/stubs"
mkdir "$stubs"
log="$scratch/calls"
# A stand-in that notes its call; id says root, so that the root-only script runs too.
cat >"$stubs/program" <<'SH'
#!/bin/sh
echo "$(basename "$0") $*" >>"$STUB_LOG"
SH
printf '#!/bin/sh\nif [ "$*" = -u ]; then echo 0; else echo 4321; fi\n' >"$stubs/id"
printf '#!/bin/sh\ncase " $* " in *" rev-parse "*) echo "$STUB_REPO"; exit 0 ;; esac\nexec program "$@"\n' >"$stubs/git"
chmod +x "$stubs/program" "$stubs/id" "$stubs/git"
for command in mkdir touch cp cat useradd make ctest Xvfb xdotool; do ln -s program "$stubs/$command"; done
program="$stubs/program"

# script | its arguments (stand-ins for the programs it runs)
cases="tools/other_users_and_paths.sh|1
platform/system/window_probe_test.sh|$program $program
platform/system/missing_display_test.sh|$program
paddles/screenshots_test.sh|$program $program
docs/screenshots_current_test.sh|$program $program $program $program $scratch
build/makefile_test.sh|$scratch/Makefile"

while IFS='|' read -r script arguments; do
    : >"$log"
    read -r -a args <<<"$arguments"
    STUB_LOG="$log" STUB_REPO="$scratch" TMPDIR="$scratch/no such folder" PATH="$stubs:$PATH" \
        bash "$tests/$script" "${args[@]}" >"$scratch/out" 2>&1
    code=$?
    [ "$code" != 0 ] || fail "$script: exit code 0 without a temporary folder"
    [ ! -s "$log" ] || fail "$script: went on without its temporary folder and ran: $(tr '\n' ';' <"$log")"
done <<<"$cases"

[ "$failures" = 0 ] && echo "no temporary folder: every script stopped at once"
exit $((failures > 0))
