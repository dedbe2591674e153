#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# Sourced by ./play and ./test; safe to run again.
set -euo pipefail

LANTERNFALL_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format-14 libclang-rt-14-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev nlohmann-json3-dev libglm-dev libstb-dev
  libspdlog-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth ccache python3 python3-fonttools
)

lanternfall_missing_packages() {
  local missing=()
  for p in "${LANTERNFALL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

lanternfall_install_deps() {
  local missing
  missing=$(lanternfall_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  lanternfall_install_deps
fi
