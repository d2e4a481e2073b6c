#!/usr/bin/env bash
# Kills a program with SIGKILL at random moments while it saves perspectives,
# then checks, as the next start does, that every perspective stored by the
# last completed save is there and intact.
#
#   scripts/perspective-kill-soak.sh [iterations] [helper]
#
# iterations defaults to 200; helper is the test binary that saves in a loop
# and checks the folder (default: the one in build/).
set -euo pipefail

iterations=${1:-200}
helper=${2:-$(dirname "$0")/../build/tests/nested_docking_demo/nested_docking_demo_tst_perspectivekill}
[ -x "$helper" ] || { echo "no helper program at $helper (build first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' XDG_RUNTIME_DIR="$work/runtime"

for ((i = 1; i <= iterations; i++)); do
    MVX_PERSPECTIVE_SOAK_ROLE=save "$helper" "$work" >/dev/null 2>&1 &
    pid=$!
    # Start-up takes a good part of the first 0.2 s; saving fills the rest.
    sleep "$(printf '0.%03d' $((RANDOM % 900 + 100)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! MVX_PERSPECTIVE_SOAK_ROLE=check "$helper" "$work"; then
        echo "iteration $i: the perspectives folder is damaged; it is kept in $work.damaged" >&2
        cp -a "$work" "$work.damaged"
        exit 1
    fi
done
echo "$iterations kills while saving: every stored perspective intact"
