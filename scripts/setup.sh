#!/usr/bin/env bash
# Shared set-up of the two quick-start commands: installs the Debian packages
# that are missing (nothing when all are there), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments...]
set -euo pipefail

PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev xvfb xauth x11-apps imagemagick clang libclang-rt-14-dev
          openbox xdotool weston qt6-wayland qt6-tools-dev qt6-l10n-tools abigail-tools dpkg-dev
          python3-pyqt6 pyqt6-dev sip-tools python3-pyqtbuild python3-pytest
          sway grim libwayland-dev libxkbcommon-dev gcc)

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

configure_and_build() {
    local build_dir=$1
    shift
    cmake -S "$REPO_ROOT" -B "$build_dir" -G Ninja "$@"
    cmake --build "$build_dir" -j "$(nproc)"
}

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${1:?usage: setup.sh BUILD_DIR [cmake arguments...]}
shift
install_missing_packages
configure_and_build "$BUILD_DIR" "$@"
