#!/usr/bin/env bash
# Builds, then takes the pictures of the real pointer suite's scenes under the
# same set-ups (Xvfb, openbox, xdotool; a headless sway): a floating window dragged over the
# main window with the drop indicators showing, a narrow area with many tabs,
# keyboard focus on a tab. The PNGs go to build/pointer-screenshots/ (or the
# folder given); the suite's own verdicts are printed as well.
# Usage: scripts/pointer-screenshots.sh [OUT_DIR]
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$REPO_ROOT/build"
OUT_DIR=$(mkdir -p "${1:-$BUILD_DIR/pointer-screenshots}" && cd "${1:-$BUILD_DIR/pointer-screenshots}" && pwd)

"$REPO_ROOT/scripts/setup.sh" "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -f "$OUT_DIR"/*.png
MVX_POINTER_SHOTS="$OUT_DIR" "$REPO_ROOT/tests/pointer/pointer-session.sh" x11 \
    "$BUILD_DIR/tests/pointer/pointer_tst_realpointer" \
    "drags:floating window docked on area C" keyboardFocusOnATabIsVisible manyTabsInANarrowAreaScroll || true
# Under the headless sway: a tab dragged over the indicators, and a floating
# window's tab dragged back over the main window's; each drop also once it
# has landed (*-after.png).
MVX_POINTER_SHOTS="$OUT_DIR" MVX_WLINPUT_PROGRAM="$BUILD_DIR/tests/pointer/wlinput/mvx-wlinput" \
    "$REPO_ROOT/tests/pointer/pointer-session.sh" wayland "$BUILD_DIR/tests/pointer/pointer_tst_realpointer" \
    "drags:tab on area C" "drags:floating window's tab docked on area C" || true
ls "$OUT_DIR"/*.png
