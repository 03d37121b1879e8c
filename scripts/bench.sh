#!/usr/bin/env bash
# Builds without sanitizers and prints the benchmarks' figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-release scripts/build.sh Release bench_startup bench_startup_program bench_fair_floor bench_minimal_qt \
    bench_echo bench_version_check
build-release/bench/bench_startup "${1:-15}"
build-release/bench/bench_echo
# reach over 254 loopback addresses beside one; its silent sweeps run only as root (in a network
# namespace of their own).
BUILD_DIR=build-release scripts/build.sh Release bench_reach
build-release/bench/bench_reach
# The name-server part runs only as root (it makes network and mount namespaces).
build-release/bench/bench_version_check
