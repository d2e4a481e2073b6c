#!/usr/bin/env bash
# Stores the binary interface of a release as the baseline that
# scripts/abi-check.sh compares with. Run it at a release, on the release's
# RelWithDebInfo build (abidw reads the types from the debug information).
# Usage: scripts/abi-baseline.sh [BUILD_DIR]   (default: build)
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$REPO_ROOT/build}
library=$(readlink -f "$build_dir/qtmorvex/libqtmorvex-qt6.so")
version=${library##*.so.}
rm -f "$REPO_ROOT"/abi/*.abi
"$REPO_ROOT/scripts/abi-dump.sh" "$library" "$REPO_ROOT/qtmorvex/include/qtmorvex" \
    >"$REPO_ROOT/abi/libqtmorvex-qt6-$version.abi"
echo "stored abi/libqtmorvex-qt6-$version.abi"
