#!/usr/bin/env bash
# Runs a command inside a desktop of its own that takes real pointer and key
# input: a fresh Xvfb on a free display with openbox as window manager, and
# for "wayland" a weston compositor nested in it. Everything started here is
# stopped when the command ends, whatever way it ends.
# Usage: pointer-session.sh x11|wayland COMMAND [ARGUMENTS...]
set -euo pipefail

PLATFORM=${1:?usage: pointer-session.sh x11|wayland COMMAND [ARGUMENTS...]}
shift
[ $# -gt 0 ] || { echo "pointer-session.sh: no command to run" >&2; exit 2; }

required=(Xvfb openbox xdotool)
[ "$PLATFORM" = wayland ] && required+=(weston)
missing=()
for tool in "${required[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "pointer-session.sh: missing ${missing[*]}; scripts/setup.sh installs them (Debian packages xvfb openbox xdotool weston qt6-wayland)" >&2
    exit 1
fi

SCRATCH=$(mktemp -d)
pids=()
stop_all() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[$i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$SCRATCH"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# Waits up to ten seconds for a condition instead of sleeping a fixed time.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    echo "pointer-session.sh: $what did not start" >&2
    return 1
}

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$SCRATCH/display" 2>"$SCRATCH/xvfb.log" &
pids+=($!)
wait_for Xvfb test -s "$SCRATCH/display" || { cat "$SCRATCH/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$SCRATCH/display")"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $SCRATCH/wm-ready" >"$SCRATCH/openbox.log" 2>&1 &
pids+=($!)
wait_for openbox test -e "$SCRATCH/wm-ready" || { cat "$SCRATCH/openbox.log" >&2; exit 1; }

case "$PLATFORM" in
x11)
    export QT_QPA_PLATFORM=xcb
    # xkbcommon-x11 reads the server's keymap names with strndup past their
    # end, which the strict string checks report in every X11 client.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    unset WAYLAND_DISPLAY
    ;;
wayland)
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
        export XDG_RUNTIME_DIR="$SCRATCH/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi
    socket="mvx-pointer-$$"
    # No panel: the windows' places on weston's output are the only offsets.
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$SCRATCH/weston.ini"
    weston --backend=x11-backend.so --socket="$socket" --width=1400 --height=900 \
        --config="$SCRATCH/weston.ini" >"$SCRATCH/weston.log" 2>&1 &
    pids+=($!)
    wait_for weston test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$SCRATCH/weston.log" >&2; exit 1; }
    export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket"
    # Widgets draw into shared memory: no GPU driver is loaded, whose
    # unloaded allocations the leak checker could not attribute.
    export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
    ;;
*)
    echo "pointer-session.sh: unknown platform '$PLATFORM' (x11 or wayland)" >&2
    exit 2
    ;;
esac

"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit "$status"
