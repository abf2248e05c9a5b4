#!/usr/bin/env bash
# Installs everything the build, the game and the tests need on Debian 12.
# Both README commands run this first; it is the one list of dependencies.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git tzdata
  nlohmann-json3-dev libsqlite3-dev
  libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev  # the fuzz targets: clang with libFuzzer and the sanitizers' runtimes
  clang-format  # the format check of the tests
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good  # decoders for WAV and Ogg sounds
  libqt6svg6 qt6-qpa-plugins
  libgl-dev
  fonts-materialdesignicons-webfont fonts-noto-cjk
  xvfb xdotool xauth
)

# npm fetches the rounded font; a machine may already carry its own Node.js
# (whose package conflicts with Debian's npm), so only add it when absent.
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(nodejs npm); fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The rounded interface font comes from the npm registry; fetched once into third_party/fonts.
if [ -f "$(dirname "$0")/fonts.sh" ]; then
  bash "$(dirname "$0")/fonts.sh"
fi
