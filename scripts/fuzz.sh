#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into FUZZ_BUILD_DIR (default: build-fuzz) and runs each
# for SECONDS (default 60) on a fresh copy of its seeds in fuzz/corpus/. Exits 1 on a finding and
# names the file that holds the input.
# Usage: fuzz.sh [SECONDS] [FUZZER...]   (no fuzzer: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
scripts/install-deps.sh fuzz

# -O1 keeps the runs fast; RelWithDebInfo would also drop the assertions.
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DRUZ_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=FuzzRun -DCMAKE_CXX_FLAGS_FUZZRUN="-O1 -g" >/dev/null
cmake --build "$dir" --target ruz_fuzzers

fuzzers=("$@")
if [ ${#fuzzers[@]} -eq 0 ]; then
    for seeds in fuzz/corpus/*/; do fuzzers+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
for fuzzer in "${fuzzers[@]}"; do
    run="$dir/fuzz-runs/$fuzzer"
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/findings"
    cp fuzz/corpus/"$fuzzer"/* "$run/corpus/"
    options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$run/findings/")
    dict="fuzz/dict/$fuzzer.dict"
    # The two settings files share the XML dictionary.
    if [[ "$fuzzer" == *_settings ]]; then dict=fuzz/dict/xml.dict; fi
    if [ -f "$dict" ]; then options+=(-dict="$dict"); fi
    echo "== $fuzzer: ${seconds}s"
    if "$dir/fuzz/fuzz_$fuzzer" "${options[@]}" "$run/corpus" >"$run/log" 2>&1; then
        echo "   clean: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$run/log" | grep -o '[0-9]*$') runs"
    else
        status=1
        grep -E 'ERROR|runtime error|property does not hold|SUMMARY' "$run/log" | head -n 5 | sed 's/^/   /'
        for input in "$run"/findings/*; do
            [ -e "$input" ] && echo "   FINDING: $input (replay: $dir/fuzz/fuzz_$fuzzer $input)"
        done
        echo "   log: $run/log"
    fi
done
exit $status
