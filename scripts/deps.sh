#!/usr/bin/env bash
# Installs what building, running and testing Quillane needs on Debian 12, when it is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webengine-dev-tools
  libqt6webenginecore6-bin qt6-qpa-plugins libgl-dev
  # Printing to a printer: Qt's reader of the PDF pages the engine lays out.
  qt6-image-formats-plugin-pdf
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core dbus
  openbox xdotool x11-utils xclip
  # Printed PDF files read back by the tests.
  poppler-utils
  # Tools, help and install: opening files and folders, the About box's face, the desktop entry check
  xdg-utils file fonts-liberation2 desktop-file-utils
  # The countdown: the reminder's sound, and a mock logind for the shutdown tests.
  libcanberra-dev python3-dbusmock
  # Package data checks: AppStream validation, the manual page, the Debian control files.
  appstream man-db bsdextrautils dpkg-dev
  # Wayland sessions: Qt's Wayland plugin, and a headless compositor with XWayland for the tests.
  qt6-wayland weston xwayland
  # Fuzz targets and the sanitizer build.
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  # Waits while another package manager holds apt's lock instead of failing at once.
  source "$(dirname "$0")/apt_wait.sh"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
