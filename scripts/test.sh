#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_QPA_PLATFORM=offscreen
# Tests that need a real display (the web engine's windows) get a private X server.
xvfb-run -a -s "-screen 0 1280x960x24" ctest --test-dir build --output-on-failure -j2 "$@"
