#!/usr/bin/env bash
# Quick start, first command: set up, build and start a demo program
# (nested_docking_demo unless another is named) or the IDE example. Without a
# display the program runs under a virtual one, a screenshot is saved and it
# ends after a while.
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$REPO_ROOT/build"
PROGRAM=${1:-nested_docking_demo}
SCREENSHOT="$REPO_ROOT/build/$PROGRAM.png"
SECONDS_SHOWN=${MVX_RUN_SECONDS:-4}

case "$PROGRAM" in
    nested_docking_demo|project_docking_demo|toolbar_docking_demo) EXECUTABLE="$BUILD_DIR/$PROGRAM/$PROGRAM" ;;
    ide_example) EXECUTABLE="$BUILD_DIR/examples/ide/ide_example" ;;
    *) echo "unknown program '$PROGRAM' (nested_docking_demo, project_docking_demo, toolbar_docking_demo or ide_example)" >&2
       exit 2 ;;
esac

"$REPO_ROOT/scripts/setup.sh" "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The programs keep their data relative to the working directory.
mkdir -p "$BUILD_DIR/run"
cd "$BUILD_DIR/run"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$EXECUTABLE"
fi

echo "No display found: running $PROGRAM under a virtual display for $SECONDS_SHOWN seconds."
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    "$1" &
    pid=$!
    sleep "$2"
    xwd -root -silent | convert xwd:- png:"$3"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' run "$EXECUTABLE" "$SECONDS_SHOWN" "$SCREENSHOT"
echo "Screenshot saved to $SCREENSHOT"
