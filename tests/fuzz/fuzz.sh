#!/bin/sh
# Fuzzing the engine: builds the libFuzzer target with clang in its own build
# folder, replays the kept regression inputs, then fuzzes from the example
# file for FUZZ_SECONDS (60 by default).
# Usage: tests/fuzz/fuzz.sh [FUZZ_BUILD_DIR] (ctest -L fuzz runs it)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tests/fuzz"
build="${1:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" >/dev/null
fuzzer="$build/fuzz_session"

echo "fuzz: replaying $(ls "$here/regressions" | wc -l) regression inputs"
"$fuzzer" "$here"/regressions/* >"$build/regressions.log" 2>&1 || {
    tail -40 "$build/regressions.log"
    echo "fuzz: a regression input fails again"
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-fuzz-corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/artifacts"
cp "$root/examples/vyxConfig.xml" "$work/corpus/"
if "$fuzzer" -dict="$here/vyx.dict" -max_len=8192 -max_total_time="$seconds" \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$here/regressions" \
    >"$build/fuzz.log" 2>&1; then
    echo "fuzz: $(grep -E '^Done [0-9]+ runs' "$build/fuzz.log"), nothing found"
else
    tail -40 "$build/fuzz.log"
    mkdir -p "$build/artifacts"
    cp "$work"/artifacts/* "$build/artifacts/" 2>/dev/null || true
    echo "fuzz: FAILED; the input is in $build/artifacts/ (keep it in tests/fuzz/regressions/)"
    exit 1
fi
