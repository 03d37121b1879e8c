#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless run need, when missing.
# Usage: install-deps.sh [fuzz|docs]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n
    libpugixml-dev libcurl4-openssl-dev libssl-dev libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils fonts-dejavu-core
    iproute2 util-linux python3
)
# `install-deps.sh fuzz`: also clang with its libFuzzer runtime, for scripts/fuzz.sh.
if [ "${1:-}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi
# `install-deps.sh docs`: also a headless browser, which scripts/screenshots.sh uses to render the
# commissioning report.
if [ "${1:-}" = docs ]; then
    packages+=(chromium)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Run as root: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
# Another package manager run (an automatic update, say) holds the lock: wait for it rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
for attempt in 1 2 3 4 5 6; do
    "${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" update -q && break
    [ "$attempt" = 6 ] && exit 1
    echo "apt-get update failed (the package lists may be locked); trying again in 20 s" >&2
    sleep 20
done
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" install -y -q \
    --no-install-recommends "${missing[@]}"
