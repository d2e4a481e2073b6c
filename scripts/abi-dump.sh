#!/usr/bin/env bash
# Writes the binary interface of a library as abidw XML to standard output:
# its symbols and the types of its public headers, without paths of the
# machine it was built on, so that baselines compare across machines.
# Usage: scripts/abi-dump.sh LIBRARY HEADERS_DIR
set -euo pipefail
exec abidw --no-corpus-path --no-show-locs --short-locs --no-comp-dir-path \
    --headers-dir "${2:?usage: abi-dump.sh LIBRARY HEADERS_DIR}" --drop-private-types \
    "${1:?usage: abi-dump.sh LIBRARY HEADERS_DIR}"
