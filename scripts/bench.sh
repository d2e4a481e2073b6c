#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: the docking library
# against Qt's own QMainWindow/QDockWidget and against plain splitters and tab
# widgets, doing the same work in the same process.
#   scripts/bench.sh [--rounds N] [--rows ID,ID...]   the table (ids: --list)
#   scripts/bench.sh --list                           rows and their scales
#   scripts/bench.sh --callgrind ROW SIDE SCALE       instructions of one side of one row,
#                                                     SIDE library, qt or floor
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$REPO_ROOT/build-release"
BENCH="$BUILD_DIR/benchmarks/bench_docking"
export QT_QPA_PLATFORM=offscreen

# The build talks on stderr, so that stdout carries the table alone.
"$REPO_ROOT/scripts/setup.sh" "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DMVX_BUILD_TESTS=OFF >&2

# Only the measured run is collected: building the fixture and the untimed
# first round stay out of the counts.
run_callgrind() {
    if [ $# -ne 3 ]; then
        echo "usage: scripts/bench.sh --callgrind ROW SIDE SCALE" >&2
        exit 2
    fi
    if ! command -v valgrind >/dev/null; then
        echo "--callgrind needs valgrind (apt-get install valgrind)" >&2
        exit 2
    fi
    local out="$BUILD_DIR/callgrind.$1.$2.$3.out"
    valgrind --tool=callgrind --toggle-collect='bench::measuredRun*' --callgrind-out-file="$out" \
        "$BENCH" --callgrind "$@" 2>"$out.log"
    echo "$1 $2 $3: $(callgrind_annotate "$out" | grep -m1 'PROGRAM TOTALS')"
    echo "top inclusive costs:"
    callgrind_annotate --inclusive=yes "$out" | grep -E '^ *[0-9,]+ \(' | head -n 25
    echo "library and demo functions:"
    callgrind_annotate --inclusive=yes "$out" | grep -E 'mvx::|QtMvxUtl::' | head -n 25 || true
    echo "full profile: $out"
}

if [ "${1:-}" = --callgrind ]; then
    shift
    run_callgrind "$@"
else
    exec "$BENCH" "$@"
fi
