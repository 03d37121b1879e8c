#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default: build).
# Usage: build.sh [Debug|Release] [TARGET...]   (no target: everything)
# RUZ_WERROR=ON in the environment makes every compiler warning an error (scripts/test.sh, and
# so .ci/run, sets it); unset, the build folder keeps what it had.
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Debug}"
shift || true
dir="${BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${RUZ_WERROR:+"-DRUZ_WERROR=$RUZ_WERROR"} >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
