#!/usr/bin/env bash
# Installs what is missing, builds (Debug, with sanitizers) and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
python3 scripts/check-layers.py # no file includes a layer above its own
# A compiler warning fails the build here, so none slips through CI.
BUILD_DIR=build RUZ_WERROR=ON scripts/build.sh Debug
# A leak fails its test, except what a library keeps on purpose (tests/lsan.supp). Every test gets
# the same settings from tests/CMakeLists.txt too, so ctest run by hand checks alike.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
