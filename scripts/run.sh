#!/usr/bin/env bash
# Installs what is missing, builds, and starts the browser (under xvfb-run without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --target quillane
# The web engine's sandbox refuses to run as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x960x24" build/src/quillane
fi
exec build/src/quillane
