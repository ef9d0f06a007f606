#!/usr/bin/env bash
# The Makefile's choices, read from what it would run (make -n) and, for the package set-up,
# from what stand-ins for id, sudo and apt-get see: warnings are errors exactly when CI says
# so, every configure states the choice, the release step builds every target, and apt-get
# runs without questions also through sudo (whose environment reset drops variables).
# Usage: makefile_test.sh MAKEFILE
set -u
makefile=$(realpath "$1")
source "$(dirname "$0")/../tools/scratch.sh"

# make_alone [NAME=VALUE...] -- ARGUMENTS...: runs make on the Makefile under test, in the
# working folder, with none of the settings of a make that runs this test (its command-line
# variables come through MAKEFLAGS) or of the environment, but the NAME=VALUE given.
make_alone() {
    local environment=()
    while [ "$1" != -- ]; do environment+=("$1"); shift; done
    shift
    (cd "$scratch" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u CI -u WERROR -u CMAKE_FLAGS "${environment[@]}" \
        make --no-print-directory -f "$makefile" "$@")
}

# The cmake configure lines that `make -n TARGET VARIABLES...` prints.
configure_lines() {
    make_alone -- -n "$@" | grep '^cmake -S '
}

# case | make target and variables | what each configure line must hold | what none may hold
cases=(
    "CI unset|build asan-build fuzz-build release-build clang-release-build|-DWERROR=OFF|-DWERROR=ON"
    "CI=true|build asan-build fuzz-build release-build clang-release-build CI=true|-DWERROR=ON|-DWERROR=OFF"
    "CI=false|build asan-build fuzz-build release-build clang-release-build CI=false|-DWERROR=OFF|-DWERROR=ON"
    "CI=true with CMAKE_FLAGS|build release-build CI=true CMAKE_FLAGS=-DEXTRA=1|-DWERROR=ON -DEXTRA=1|-DWERROR=OFF"
    "CI=true, WERROR=OFF asked for|build CI=true WERROR=OFF|-DWERROR=OFF|-DWERROR=ON"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name arguments must must_not <<<"$row"
    read -r -a words <<<"$arguments"
    lines=$(configure_lines "${words[@]}")
    [ -n "$lines" ] || { fail "$name: no configure line"; continue; }
    while IFS= read -r line; do
        for word in $must; do
            [[ " $line " == *" $word "* ]] || fail "$name: \"$line\" lacks $word"
        done
        [[ " $line " == *" $must_not "* ]] && fail "$name: \"$line\" holds $must_not"
    done <<<"$lines"
    targets=$(printf '%s\n' "${words[@]}" | grep -vc =)
    [ "$(wc -l <<<"$lines")" = "$targets" ] || fail "$name: $(wc -l <<<"$lines") configure lines for $targets targets"
done
# The same from the environment, as .ci/run sets it.
lines=$(make_alone CI=true -- -n build | grep '^cmake -S ')
[[ "$lines" == *" -DWERROR=ON"* ]] || fail "CI=true in the environment: $lines"

# make test ends with the release configuration built whole, not a list of its targets, by GCC
# and by clang.
commands=$(make_alone -- -n test)
for build in "build-bench g++" "build-clang clang++"; do
    read -r folder compiler <<<"$build"
    configure=$(grep -E "^cmake -S \. -B $folder " <<<"$commands")
    for word in "-DCMAKE_CXX_COMPILER=$compiler" -DCMAKE_BUILD_TYPE=Release; do
        [[ " $configure " == *" $word "* ]] || fail "make test configures $folder without $word: ${configure:-no line}"
    done
    whole=$(grep -E "^cmake --build $folder " <<<"$commands")
    [ -n "$whole" ] || fail "make test does not build $folder"
    [[ "$whole" == *--target* ]] && fail "make test builds only some targets of $folder: $whole"
done

# Package set-up: stand-ins for id (the user), sudo (runs the command with a reset
# environment, as sudo does) and apt-get (records what it was asked and DEBIAN_FRONTEND).
mkdir "$scratch/bin"
cat >"$scratch/bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -u ] && echo "$FAKE_UID"
STUB
cat >"$scratch/bin/sudo" <<'STUB'
#!/bin/sh
exec env -i PATH="$PATH" APT_LOG="$APT_LOG" "$@"
STUB
cat >"$scratch/bin/apt-get" <<'STUB'
#!/bin/sh
echo "$1 DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >>"$APT_LOG"
STUB
chmod +x "$scratch/bin/"*
for uid in 0 1000; do
    log="$scratch/apt.$uid"
    make_alone FAKE_UID="$uid" APT_LOG="$log" PATH="$scratch/bin:$PATH" -- \
        -s setup PACKAGES=no-such-package-here >/dev/null 2>&1 ||
        fail "user $uid: setup failed"
    grep -qx "install DEBIAN_FRONTEND=noninteractive" "$log" 2>/dev/null ||
        fail "user $uid: apt-get install ran with $(grep '^install' "$log" 2>/dev/null || echo 'no install')"
done

[ "$failures" = 0 ] && echo "Makefile: all checks passed"
exit $((failures > 0))
