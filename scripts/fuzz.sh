#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one of them (or each in turn,
# with "all") for the given number of seconds, on one core:
#   scripts/fuzz.sh fuzz_restorestate 300
#   scripts/fuzz.sh all 20
# Targets: fuzz_codec, fuzz_restorestate, fuzz_loadperspectives,
# fuzz_perspectivesfolder. The run grows a working corpus in
# build-fuzz/corpus/<target>, seeded from fuzz/corpus/<target>; an input that
# breaks something is kept in build-fuzz/findings/<target>/ and the script
# fails. Ends with one line per target: executions and findings.
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${MVX_FUZZ_BUILD_DIR:-$REPO_ROOT/build-fuzz}
TARGETS=(fuzz_codec fuzz_restorestate fuzz_loadperspectives fuzz_perspectivesfolder)

if [ $# -ne 2 ]; then
    echo "usage: $0 TARGET|all SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2
if [ "$target" = all ]; then
    selected=("${TARGETS[@]}")
else
    selected=("$target")
fi

# Without clang's libFuzzer runtime there is nothing to run: say so, do not fail.
if ! command -v clang++ >/dev/null ||
    ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    echo "fuzz: skipped, clang++ with its libFuzzer runtime is missing"
    exit 0
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
# Known open faults of the library are listed there until they are mended.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$REPO_ROOT/fuzz/known_open.supp"

CC=clang CXX=clang++ cmake -S "$REPO_ROOT/fuzz" -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j6 --target "${selected[@]}"

# Layout states the corpus test knows are good seeds for the state readers.
extra_seeds() {
    case $1 in
        fuzz_codec | fuzz_restorestate) echo "$REPO_ROOT/tests/data/bad_states" ;;
    esac
}

status=0
summary=()
for name in "${selected[@]}"; do
    corpus=$BUILD_DIR/corpus/$name
    findings=$BUILD_DIR/findings/$name
    log=$BUILD_DIR/$name.log
    mkdir -p "$corpus" "$findings"
    cp -n "$REPO_ROOT/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
    # shellcheck disable=SC2046
    if "$BUILD_DIR/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" $(extra_seeds "$name") >"$log" 2>&1; then
        result=ok
    else
        result="FAILED (see $log)"
        status=1
    fi
    runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' | tail -1)
    found=$(find "$findings" -type f | wc -l)
    summary+=("$name: ${seconds}s, ${runs:-?} executions, $found findings, $result")
done
printf '%s\n' "${summary[@]}"
exit $status
