#!/usr/bin/env bash
# Runs the random-operation soak of the library and the nested demo with any
# seed and length (defaults: a seed from the clock, 2000 operations):
#   scripts/soak.sh [seed] [count]
# A failing run ends with the shortest operation list found that still fails.
# MVX_STRICT_INVARIANTS=1 fails on known open faults too.
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${MVX_BUILD_DIR:-$REPO_ROOT/build}
seed=${1:-$(($(date +%s) % 1000000))}
count=${2:-2000}

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$REPO_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" -j6 --target soak_tst_soak
echo "soak: seed $seed, $count operations"
# A long run and its shrinking may take far longer than Qt Test's watchdog allows.
QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=86400000 MVX_SOAK_SEED=$seed MVX_SOAK_COUNT=$count \
    "$BUILD_DIR/tests/soak/soak_tst_soak" 2>&1 | grep -v 'This plugin does not support'
exit "${PIPESTATUS[0]}"
