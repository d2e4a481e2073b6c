#!/usr/bin/env bash
# Builds, then starts the three demo programs and the IDE example one after
# the other under a virtual display and saves a small PNG of each window in
# docs/screenshots/, for the README; then the scenes of docking_scenes.
set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$REPO_ROOT/build"
OUT_DIR="$REPO_ROOT/docs/screenshots"
SECONDS_SHOWN=${MVX_SCREENSHOT_SECONDS:-3}
PROGRAMS=(
    nested_docking_demo/nested_docking_demo
    project_docking_demo/project_docking_demo
    toolbar_docking_demo/toolbar_docking_demo
    examples/ide/ide_example
)

"$REPO_ROOT/scripts/setup.sh" "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p "$OUT_DIR"

# Saved perspectives and layouts of earlier runs would change the pictures:
# every program starts in an empty folder with empty settings.
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
export XDG_CONFIG_HOME="$SCRATCH/config"
cd "$SCRATCH"

# Without a window manager the window is all that is drawn on the black root
# window, so trimming the black away crops to it; 64 colours keep files small.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    seconds=$1 out_dir=$2 build_dir=$3
    shift 3
    for program in "$@"; do
        "$build_dir/$program" &
        pid=$!
        sleep "$seconds"
        name=$(basename "$program")
        xwd -root -silent | convert xwd:- -trim +repage -colors 64 "png8:$out_dir/$name.png"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo "$out_dir/$name.png"
    done
' screenshots "$SECONDS_SHOWN" "$OUT_DIR" "$BUILD_DIR" "${PROGRAMS[@]}"

# Scenes the programs only show when a user drags: indicators, a floating
# window of two areas, a drag between groups, side bars, many tabs, a focused tab.
xvfb-run -a -s "-screen 0 1600x1000x24" "$BUILD_DIR/examples/scenes/docking_scenes" "$SCRATCH"
for scene in "$SCRATCH"/*.png; do
    convert "$scene" -colors 64 "png8:$OUT_DIR/$(basename "$scene")"
    echo "$OUT_DIR/$(basename "$scene")"
done
