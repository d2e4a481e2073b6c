#!/usr/bin/env bash
# Compares the binary interface of a built library with the stored baseline
# of the last release and prints abidiff's report.
# Usage: scripts/abi-check.sh LIBRARY HEADERS_DIR BASELINE.abi
# Fails when the shared-library name is still the baseline's (so programs
# built against the release would load this library) but the interface
# changed in more than additions. Under a new name any change is allowed:
# the name says that it is a different interface.
set -euo pipefail

library=${1:?usage: abi-check.sh LIBRARY HEADERS_DIR BASELINE.abi}
headers=${2:?usage: abi-check.sh LIBRARY HEADERS_DIR BASELINE.abi}
baseline=${3:?usage: abi-check.sh LIBRARY HEADERS_DIR BASELINE.abi}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$(dirname "${BASH_SOURCE[0]}")/abi-dump.sh" "$library" "$headers" >"$scratch/current.abi"

soname_of() {
    sed -n "s/.*<abi-corpus [^>]*soname='\([^']*\)'.*/\1/p" "$1" | head -1
}
old_name=$(soname_of "$baseline")
new_name=$(soname_of "$scratch/current.abi")
if [ -z "$old_name" ] || [ -z "$new_name" ]; then
    echo "abi-check: no shared-library name in $baseline or $library" >&2
    exit 1
fi

echo "baseline: $old_name ($(basename "$baseline"))"
echo "library:  $new_name ($library)"
status=0
abidiff --no-added-syms "$baseline" "$scratch/current.abi" >"$scratch/report.txt" || status=$?
# abidiff's bit 1 is its own error, bit 2 a usage error: no comparison was made.
if [ $((status & 3)) -ne 0 ]; then
    cat "$scratch/report.txt" >&2
    echo "abi-check: abidiff failed ($status)" >&2
    exit 1
fi
echo "--- changes other than additions:"
cat "$scratch/report.txt"

if [ "$status" -eq 0 ]; then
    echo "abi-check: compatible with $old_name"
elif [ "$old_name" != "$new_name" ]; then
    echo "abi-check: the interface changed and the shared-library name says so ($old_name -> $new_name)"
else
    echo "abi-check: FAILED: the binary interface changed but the shared-library name is still $old_name;" \
        "restore the interface, or raise the version so that the name changes (see the README's version policy)" >&2
    exit 1
fi
