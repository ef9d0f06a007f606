#!/usr/bin/env bash
# The real-window tests and the bad-files tests of both builds, run the way other people run
# them, each in a fresh clone of this checkout's committed HEAD:
#   (a) as root, from a clone at a path with a space and a non-ASCII letter, inside a folder
#       that other users cannot enter;
#   (b) as a non-root user made for the run (and removed after), with Debian's default PATH
#       and nothing else of this shell's environment, in a clone that it owns.
# Needs root, to make the user. Usage: other_users_and_paths.sh [JOBS]
set -u
[ "$(id -u)" = 0 ] || { echo "other_users_and_paths.sh: run it as root (it makes a user for the run)" >&2; exit 2; }
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || exit 2
jobs=${1:-$(nproc)}
debian_user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

top=$(mktemp -d) || exit 1  # mode 700: no other user can enter it
# The account that this run made: the only one that the clean-up may touch.
made_user=""
cleanup() {
    if [ -n "$made_user" ]; then
        pkill -KILL -u "$made_user" 2>/dev/null
        userdel --remove "$made_user" 2>/dev/null
    fi
    rm -rf "$top"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# What is run in each clone: both builds, then their real-window and bad-files tests.
tests="make -s build asan-build JOBS=$jobs \
  && ctest --test-dir build --output-on-failure -L 'real_window|bad_files' -j 4 \
  && ctest --test-dir build-asan --output-on-failure -L bad_files"

failed=0
report() {
    if [ "$2" = 0 ]; then echo "== $1: passed"; else echo "== $1: FAILED (exit code $2)"; failed=$((failed + 1)); fi
}

# (a) Root, an odd path in a closed folder.
clone="$top/my games ü/murkorb"
git clone -q "$repo" "$clone" || exit 1
echo "== (a) as root in $clone (the folder $top has mode $(stat -c %a "$top"))"
(cd "$clone" && bash -c "$tests")
report "(a) root, odd path in a closed folder" $?

# (b) A new user with Debian's default PATH, in a clone of its own. The clone copies the
# objects (no hard links), since they change owner.
user="mo-trial-$$"
if ! useradd --create-home --shell /bin/bash "$user"; then
    echo "other_users_and_paths.sh: useradd failed for $user; any account of that name is left as it is" >&2
    exit 1
fi
made_user=$user
home=$(getent passwd "$user" | cut -d: -f6)
[ -n "$home" ] && [ -d "$home" ] || { echo "other_users_and_paths.sh: $user has no home folder" >&2; exit 1; }
git clone -q --no-hardlinks "$repo" "$home/murkorb" && chown -R "$user:" "$home/murkorb" || exit 1
echo "== (b) as $user (uid $(id -u "$user")) in $home/murkorb, PATH=$debian_user_path"
runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH="$debian_user_path" LANG=C.UTF-8 ${CI:+CI="$CI"} \
    bash -c "cd ~/murkorb && $tests"
report "(b) $user, Debian's default PATH" $?

echo "other users and paths: $failed of 2 set-ups failed"
exit $((failed > 0))
