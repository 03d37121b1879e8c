#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator from its program folder.
# Without a display it runs under Xvfb, saves a screenshot of the main window and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-release scripts/build.sh Release ruzovuredu ruzovuredu-cli ruz-screenshot
program_dir="$PWD/build-release/Ruzovuredu"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program_dir/ruzovuredu"
fi

shot="$PWD/build-release/main-window.png"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 720x380x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program_dir/ruzovuredu" &
app_pid=$!
sleep 3
DISPLAY="$display" QT_QPA_PLATFORM=xcb build-release/tools/ruz-screenshot "$shot"
kill -TERM "$app_pid" # the configurator closes its window and saves its settings
wait "$app_pid" || true
echo "No display: the configurator ran under Xvfb. Screenshot of the main window: $shot"
