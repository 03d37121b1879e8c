#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator from its program folder.
# Without a display it runs under Xvfb, saves a picture of the main window and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-release scripts/build.sh Release ruzovuredu ruzovuredu-cli ruz-screenshot
program_dir="$PWD/build-release/Ruzovuredu"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program_dir/ruzovuredu"
fi

shot="$PWD/build-release/main-window.png"
work=$(mktemp -d "${TMPDIR:-/tmp}/ruz-run.XXXXXX")
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients, as xvfb-run -a
# would find one; no guessing, no race with another server starting.
Xvfb -displayfd 3 -screen 0 720x380x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "No display, and Xvfb did not start, so the configurator cannot be shown:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work" # private to this run (mktemp -d makes it 0700)

# The program tells when its main window is up (a logging category that is off by default).
QT_LOGGING_RULES="ruzovuredu.startup.info=true" "$program_dir/ruzovuredu" 2>"$work/program.log" &
app_pid=$!
for _ in $(seq 300); do
    grep -q "ready" "$work/program.log" 2>/dev/null && break
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/program.log" >&2; echo "The configurator ended early." >&2; exit 1; }
    sleep 0.1
done
window=$(xwininfo -root -tree | awk '/KT40820/ { print $1; exit }')
if [ -z "$window" ]; then
    echo "The configurator's main window did not appear within 30 s." >&2
    cat "$work/program.log" >&2
    exit 1
fi
build-release/tools/ruz-screenshot "$shot" "$window"
kill -TERM "$app_pid" # the configurator closes its window and saves its settings
wait "$app_pid" || true
app_pid=""
echo "No display: the configurator ran under Xvfb. Picture of its main window: $shot"
