#!/usr/bin/env bash
# Builds the program folder in Release (no sanitizers) and packs it into
# BUILD_DIR/package/Ruzovuredu-<version>-Linux.tar.gz (BUILD_DIR: build-release unless set).
# The archive holds the folder Ruzovuredu/, which runs wherever it is unpacked; it needs the
# system's Qt 6 (Widgets), pugixml and libcurl libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir="${BUILD_DIR:-build-release}"
BUILD_DIR="$dir" scripts/build.sh Release program_folder
out="$(cd "$dir" && pwd)/package"
cpack --config "$dir/CPackConfig.cmake" -B "$out" >/dev/null
package="$out/$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake").tar.gz"
[ -f "$package" ] || { echo "package.sh: cpack made no $package" >&2; exit 1; }
echo "Package: $package"
