#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz under libFuzzer for the given seconds each (60 by default),
# built with clang, AddressSanitizer and UndefinedBehaviorSanitizer (preset asan, folder build-asan).
# New inputs that reach new code go to build-asan/fuzz-corpus/<name>; a crash leaves its input in
# build-asan/fuzz-crashes/<name>/ (copy it into tests/fuzz/corpus/<name>/ once mended).
# A target may have a dictionary, tests/fuzz/<name>.dict, and options of its own for libFuzzer,
# tests/fuzz/<name>.options (one line, e.g. "-max_len=4194304 -timeout=5" for the file readers,
# whose faults need inputs of megabytes); its options come after the common ones and win.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh --tests
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset asan "${launcher[@]}" >/dev/null
targets=()
for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
done
cmake --build build-asan -j 2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
failed=()
summary=()
for name in "${targets[@]}"; do
    work=build-asan/fuzz-corpus/$name
    crashes=build-asan/fuzz-crashes/$name
    mkdir -p "$work" "$crashes"
    log=build-asan/fuzz-$name.log
    own=()
    [[ -f tests/fuzz/$name.dict ]] && own+=("-dict=tests/fuzz/$name.dict")
    [[ -f tests/fuzz/$name.options ]] && read -r -a options <"tests/fuzz/$name.options" && own+=("${options[@]}")
    echo "== fuzz_$name: $seconds s ${own[*]}"
    if build-asan/tests/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "${own[@]}" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
        :
    else
        failed+=("$name")
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [[ -z "$runs" ]] && runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    summary+=("$(printf '%-20s %12s executions' "$name" "${runs:-?}")")
done
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Faults found by: ${failed[*]} (see build-asan/fuzz-<name>.log and build-asan/fuzz-crashes/)" >&2
    exit 1
fi
