#!/usr/bin/env bash
# Renders every window under Xvfb into docs/ for the user guide.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-release scripts/build.sh Release ruzovuredu ruz-docshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    build-release/tools/ruz-docshots build-release/Ruzovuredu docs
