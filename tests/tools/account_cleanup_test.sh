#!/usr/bin/env bash
# other_users_and_paths.sh removes only the account that its own run made. The script runs
# with stand-ins first on PATH for the commands that need root or take long (id says root,
# useradd, pkill, userdel, git, make, ctest ...); they record how they were called, so no
# root is needed and no account is touched. Cases:
#   account exists  useradd fails, as for a name that is taken (left by a killed run): the
#                   clean-up must neither kill that account's processes nor remove it
#   account made    useradd succeeds: the clean-up kills and removes that very account
# Usage: account_cleanup_test.sh
set -u
script="$(dirname "$0")/other_users_and_paths.sh"
source "$(dirname "$0")/scratch.sh"

stubs="$scratch/stubs"
mkdir "$stubs"
stub() {
    printf '#!/bin/sh\necho "%s $*" >>"$STUB_LOG"\n%s\n' "$1" "$2" >"$stubs/$1"
    chmod +x "$stubs/$1"
}
stub id 'if [ "$*" = -u ]; then echo 0; else echo 4321; fi'
stub useradd 'if [ "$USERADD" = fails ]; then echo "useradd: user already exists" >&2; exit 9; fi'
stub getent 'echo "$2:x:4321:4321::$STUB_HOME:/bin/bash"'
stub git 'case " $* " in
  *" rev-parse "*) echo "$STUB_REPO" ;;
  *" clone "*) for last; do :; done; mkdir -p "$last" ;;
esac'
for command in pkill userdel make ctest chown runuser; do stub "$command" 'exit 0'; done

# case | what useradd does | expected exit code of the script
cases="account exists|fails|1
account made|succeeds|0"

n=0
while IFS='|' read -r name useradd expected_code; do
    n=$((n + 1))
    log="$scratch/log$n" temp="$scratch/tmp$n" home="$scratch/home$n"
    mkdir "$temp" "$home"
    : >"$log"
    STUB_LOG="$log" STUB_HOME="$home" STUB_REPO="$scratch" USERADD=$useradd TMPDIR="$temp" \
        PATH="$stubs:$PATH" bash "$script" 1 >"$scratch/out" 2>&1
    code=$?
    [ "$code" = "$expected_code" ] || fail "$name: exit code $code, not $expected_code: $(cat "$scratch/out")"
    account=$(awk '$1 == "useradd" {print $NF}' "$log")
    [ -n "$account" ] || { fail "$name: useradd was not called: $(cat "$scratch/out")"; continue; }
    removals=$(grep -E '^(pkill|userdel) ' "$log")
    if [ "$useradd" = fails ]; then
        [ -z "$removals" ] || fail "$name: the clean-up acted on an account the run did not make: $removals"
    else
        expected="pkill -KILL -u $account
userdel --remove $account"
        [ "$removals" = "$expected" ] || fail "$name: the clean-up did \"$removals\", not \"$expected\""
    fi
    left=$(find "$temp" -mindepth 1 -maxdepth 1)
    [ -z "$left" ] || fail "$name: the run left behind: $left"
done <<<"$cases"

[ "$failures" = 0 ] && echo "account clean-up: all cases passed"
exit $((failures > 0))
