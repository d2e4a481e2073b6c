#!/usr/bin/env bash
# Runs a command inside a desktop of its own that takes real pointer and key
# input. For "x11": a fresh Xvfb on a free display with openbox as window
# manager (xdotool drives it). For "wayland": a headless sway with every
# window floating, and mvx-wlinput (MVX_WLINPUT_PROGRAM) giving its seat a
# pointer and a keyboard, fed through the pipe named in MVX_WLINPUT. Every
# thing started here is stopped when the command ends, whatever way it ends.
# Ends with 77 (a skip for CTest) where the Wayland session cannot start.
# Usage: pointer-session.sh x11|wayland COMMAND [ARGUMENTS...]
set -euo pipefail

PLATFORM=${1:?usage: pointer-session.sh x11|wayland COMMAND [ARGUMENTS...]}
shift
[ $# -gt 0 ] || { echo "pointer-session.sh: no command to run" >&2; exit 2; }
missing_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    echo "${missing[*]}"
}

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

start_x11() {
    local missing
    missing=$(missing_tools Xvfb openbox xdotool)
    if [ -n "$missing" ]; then
        echo "pointer-session.sh: missing $missing; scripts/setup.sh installs them (Debian packages xvfb openbox xdotool)" >&2
        exit 1
    fi
    # Xvfb picks a free display itself and writes its number.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$SCRATCH/display" 2>"$SCRATCH/xvfb.log" &
    pids+=($!)
    wait_for Xvfb test -s "$SCRATCH/display" || { cat "$SCRATCH/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$SCRATCH/display")"

    # openbox runs its start-up command once it manages the screen.
    openbox --sm-disable --startup "touch $SCRATCH/wm-ready" >"$SCRATCH/openbox.log" 2>&1 &
    pids+=($!)
    wait_for openbox test -e "$SCRATCH/wm-ready" || { cat "$SCRATCH/openbox.log" >&2; exit 1; }

    export QT_QPA_PLATFORM=xcb
    # xkbcommon-x11 reads the server's keymap names with strndup past their
    # end, which the strict string checks report in every X11 client.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    unset WAYLAND_DISPLAY
}

# sway refuses to run as root: as root it runs as a system user of its own.
SWAY_USER=mvx-sway
sway_user_ready() {
    id -u "$SWAY_USER" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$SWAY_USER"
}

start_wayland() {
    local missing
    missing=$(missing_tools sway swaymsg)
    if [ -n "$missing" ]; then
        echo "pointer-session.sh: skipped, missing $missing (Debian packages sway grim libwayland-dev libxkbcommon-dev)" >&2
        exit 77
    fi
    if [ ! -x "${MVX_WLINPUT_PROGRAM:-}" ]; then
        echo "pointer-session.sh: skipped, no input client mvx-wlinput was built (it needs wayland-scanner, libwayland-dev and libxkbcommon-dev)" >&2
        exit 77
    fi
    # The compositor's runtime folder is its own, one per run, so that runs
    # side by side get sockets of their own.
    local runtime="$SCRATCH/sway-runtime"
    mkdir -m 700 "$runtime"
    local run_as=()
    if [ "$(id -u)" -eq 0 ]; then
        sway_user_ready || { echo "pointer-session.sh: cannot create the user $SWAY_USER for sway" >&2; exit 1; }
        chmod 711 "$SCRATCH"
        chown "$SWAY_USER:" "$runtime"
        run_as=(setpriv --reuid="$SWAY_USER" --regid="$(id -g "$SWAY_USER")" --clear-groups)
    fi
    # Windows float where they open: sizes are the client's, places the
    # compositor's. No borders, so a window's rectangle is its content.
    cat >"$runtime/config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1600x1000 position 0 0
for_window [app_id=".*"] floating enable
default_border none
default_floating_border none
focus_on_window_activation focus
CONFIG
    "${run_as[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway --config "$runtime/config" >"$SCRATCH/sway.log" 2>&1 &
    pids+=($!)
    sway_ready() {
        local socket
        socket=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
        [ -n "$socket" ] && [ -n "$(find "$runtime" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -print -quit)" ] &&
            SWAYSOCK=$socket swaymsg -t get_outputs >/dev/null 2>&1
    }
    wait_for sway sway_ready || { cat "$SCRATCH/sway.log" >&2; exit 1; }
    export SWAYSOCK WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
    SWAYSOCK=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    # Clients find the compositor by the socket's full path and keep a
    # runtime folder of their own, which Qt wants owned by the user it runs as.
    WAYLAND_DISPLAY=$(find "$runtime" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -print -quit)
    export XDG_RUNTIME_DIR="$SCRATCH/client-runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset DISPLAY
    # Widgets draw into shared memory: no GPU driver is loaded, whose
    # unloaded allocations the leak checker could not attribute. Without
    # decorations a window's rectangle on the output is its content.
    export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none QT_WAYLAND_DISABLE_WINDOWDECORATION=1

    # The seat's pointer and keyboard, for the whole run: commands go in
    # through one pipe, answers come back through another. The session holds
    # both open, so a test opening and closing them ends nothing.
    export MVX_WLINPUT="$SCRATCH/input" MVX_WLINPUT_REPLIES="$SCRATCH/input-replies"
    mkfifo "$MVX_WLINPUT" "$MVX_WLINPUT_REPLIES"
    exec 4<>"$MVX_WLINPUT" 5<>"$MVX_WLINPUT_REPLIES"
    "$MVX_WLINPUT_PROGRAM" 1600 1000 <&4 >&5 2>"$SCRATCH/wlinput.log" &
    pids+=($!)
    local ready=
    read -r -t 10 -u 5 ready || true
    if [ "$ready" != ready ]; then
        cat "$SCRATCH/wlinput.log" "$SCRATCH/sway.log" >&2
        echo "pointer-session.sh: mvx-wlinput did not start" >&2
        exit 1
    fi
}

case "$PLATFORM" in
x11) start_x11 ;;
wayland) start_wayland ;;
*)
    echo "pointer-session.sh: unknown platform '$PLATFORM' (x11 or wayland)" >&2
    exit 2
    ;;
esac

run_test() {
    "$@" 4>&- 5>&- &
    pids+=($!)
    local status=0
    wait "${pids[-1]}" || status=$?
    return "$status"
}

# Qt 6.4's Wayland client now and then fails one of libwayland's assertions
# as a window goes (QWaylandWindow::reset destroying a proxy already gone):
# such a run tells nothing of the test, which runs once more, and says so.
QT_WAYLAND_ABORT="wl_proxy_unref: Assertion"
status=0
if [ "$PLATFORM" = wayland ]; then
    run_test "$@" >"$SCRATCH/test.log" 2>&1 || status=$?
    cat "$SCRATCH/test.log"
    if [ "$status" -ne 0 ] && grep -q "$QT_WAYLAND_ABORT" "$SCRATCH/test.log"; then
        echo "pointer-session.sh: Qt's Wayland client aborted as a window went; running the test once more" >&2
        status=0
        run_test "$@" || status=$?
    fi
else
    run_test "$@" || status=$?
fi
exit "$status"
