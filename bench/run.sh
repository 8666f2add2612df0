#!/bin/sh
# Every speed and memory figure in one run: the refresh pass against the floor
# and pugixml, vyx-config as whole processes, and the editor under Xvfb beside
# a bare Qt window. Builds a Release tree first unless BUILD_DIR is given.
# Usage: bench/run.sh [BUILD_DIR]   (IDLE_SECONDS=60 for the idle minute)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
    build=$(cd "$1" && pwd)
else
    "$root/scripts/deps.sh" test
    build="$root/build-bench"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_BENCH=ON >/dev/null
    cmake --build "$build" >/dev/null
fi
ref="$root/examples/vyxConfig.xml"

echo "== Refresh pass (Google Benchmark) =="
"$build/bench/bench_pass" --benchmark_min_time=0.5 >"$build/bench/bench_pass.log" 2>&1 ||
    { cat "$build/bench/bench_pass.log"; exit 1; }
sed -n '/^Refresh pass against/,$p' "$build/bench/bench_pass.log"

echo
echo "== Processes (hyperfine) =="
python3 "$root/bench/process_figures.py" --cli "$build/cli/vyx-config" \
    --plain-save "$build/bench/plain_save" --plain-write "$build/bench/plain_write" \
    --reference "$ref"
python3 "$root/bench/save_cost.py" --cli "$build/cli/vyx-config" \
    --plain-save "$build/bench/plain_save" --plain-write "$build/bench/plain_write" \
    --reference "$ref"

echo
echo "== Window (Xvfb) =="
python3 "$root/bench/window_figures.py" --editor "$build/app/vyx-editor" \
    --bare "$build/bench/bare_window" --reference "$ref" --idle "${IDLE_SECONDS:-60}"
