#!/usr/bin/env bash
# Runs scripts/abi-check.sh on a tiny library against a baseline of itself,
# changed as each case says, and expects it to pass or fail.
# Usage: abi_check_cases.sh CXX
set -uo pipefail

cxx=${1:?usage: abi_check_cases.sh CXX}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/../../scripts/abi-check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() { # NAME SONAME [DEFINES...]
    local name=$1 soname=$2
    shift 2
    "$cxx" -g -O0 -shared -fPIC -fvisibility=hidden "$@" "$here/fixture.cpp" \
        -Wl,-soname,"$soname" -o "$scratch/$name.so" || exit 1
}

build baseline libfixture.so.1
"$here/../../scripts/abi-dump.sh" "$scratch/baseline.so" "$here" >"$scratch/baseline.abi" || exit 1

failures=0
# case                        shared-library name   changes          expected
cases=(
    "unchanged                libfixture.so.1       -                pass"
    "function-added           libfixture.so.1       -DFX_ADD         pass"
    "struct-grown             libfixture.so.1       -DFX_GROW        fail"
    "function-removed         libfixture.so.1       -DFX_REMOVE      fail"
    "struct-grown-new-name    libfixture.so.2       -DFX_GROW        pass"
    "function-removed-new-name libfixture.so.2      -DFX_REMOVE      pass"
)
for row in "${cases[@]}"; do
    read -r name soname defines expected <<<"$row"
    [ "$defines" = - ] && defines=
    build "$name" "$soname" $defines
    if "$check" "$scratch/$name.so" "$here" "$scratch/baseline.abi" >"$scratch/$name.log" 2>&1; then
        outcome=pass
    else
        outcome=fail
    fi
    if [ "$outcome" = "$expected" ]; then
        echo "ok   $name: $outcome"
    else
        echo "FAIL $name: expected $expected, got $outcome"
        cat "$scratch/$name.log"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
