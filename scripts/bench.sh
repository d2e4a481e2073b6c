#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: the docking library
# against Qt's own QMainWindow/QDockWidget and against plain splitters and tab
# widgets, doing the same work in the same process.
#   scripts/bench.sh [--rounds N] [--rows ID,ID...] [--sides library,floor] [--scales 1000]
#                                                     the table (ids and scales: --list)
#   scripts/bench.sh --two-sided                      the library against the floor alone, at
#                                                     100 and 1000 panels, without Qt's slow side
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

# Start-up and harness frames, which hold all of the collected cost.
HARNESS_FRAMES='PROGRAM TOTALS|below main|libc_start|ld-linux|bench::measuredRun|measureOnce|runForCallgrind|:main \['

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
    local annotated="$out.inclusive.txt"
    callgrind_annotate --inclusive=yes "$out" >"$annotated"
    echo "$1 $2 $3: $(grep -m1 'PROGRAM TOTALS' "$annotated")"
    echo "top inclusive costs, below the harness:"
    awk -v harness="$HARNESS_FRAMES" '/^ *[0-9,]+ \(/ && $0 !~ harness && shown++ < 25' "$annotated"
    echo "library and demo functions:"
    awk '/mvx::|QtMvxUtl::/ && shown++ < 25' "$annotated"
    echo "full profile: $out"
}

if [ "${1:-}" = --callgrind ]; then
    shift
    run_callgrind "$@"
elif [ "${1:-}" = --two-sided ]; then
    shift
    exec "$BENCH" --sides library,floor --scales 100,1000 "$@"
else
    exec "$BENCH" "$@"
fi
