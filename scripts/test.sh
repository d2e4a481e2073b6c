#!/usr/bin/env bash
# Quick start, second command: set up, build and run every test, then build
# and run the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer. Ends with the totals of both runs.
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$REPO_ROOT/tests/lsan.supp:print_suppressions=0"

run_suite() {
    local build_dir=$1
    shift
    rm -f "$build_dir/ctest.log"
    "$REPO_ROOT/scripts/setup.sh" "$build_dir" "$@" || return 1
    (cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" 2>&1 | tee "$build_dir/ctest.log")
}

status=0
run_suite "$REPO_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMVX_SANITIZE=OFF || status=1
if [ "${MVX_SKIP_SANITIZERS:-0}" != 1 ]; then
    run_suite "$REPO_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DMVX_SANITIZE=ON || status=1
fi

# One closing line over both runs: "N passed, N failed".
passed=0
failed=0
for log in "$REPO_ROOT/build/ctest.log" "$REPO_ROOT/build-sanitize/ctest.log"; do
    [ -f "$log" ] || continue
    summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
    [ -n "$summary" ] || continue
    echo "$(basename "$(dirname "$log")"): $summary"
    run_failed=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    run_total=$(echo "$summary" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')
    passed=$((passed + run_total - run_failed))
    failed=$((failed + run_failed))
done
[ $status -eq 0 ] || [ $failed -gt 0 ] || failed=1
echo "Totals: $passed passed, $failed failed"
exit $status
