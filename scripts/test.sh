#!/bin/sh
# Every check: the formatting, a build with warnings as errors and every test
# (the fault table, the kill test, the fuzzer, the concurrency and signal tests
# included: ctest -L faults, -L kill, -L fuzz, -L concurrency, -L signals run
# one group), then the engine's and the command line's tests once more on a
# build with the address and undefined-behaviour sanitizers.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/vyx-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "Formatting (clang-format)"
    git -C "$root" ls-files -z '*.c' '*.h' '*.cpp' '*.hpp' |
        (cd "$root" && xargs -0 clang-format --dry-run --Werror)
else
    echo "Formatting not checked: $root is not a git checkout"
fi

# Saves keep backups in the state folder: the tests' go under the build
# folder, never into the home of whoever runs them, and go with the run
# (the kill tests leave a backup per kill, 16 MiB each).
export XDG_STATE_HOME="$root/build-test/test-state"
rm -rf "$XDG_STATE_HOME"
mkdir -p "$XDG_STATE_HOME"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_WERROR=ON \
    -DVYX_SYSTEM_TESTS=ON >/dev/null
cmake --build "$root/build-test"
ctest --test-dir "$root/build-test" --output-on-failure -j2

# The sanitizers' run: the engine's and the command line's tests, where the
# sanitizers find what they can find (the fuzzer replays its corpus under
# them in the first run). The window code only binds widgets to the engine:
# its tests are not built and run a second time. Leaks are not looked for.
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYX_WERROR=ON -DVYX_SANITIZE=ON -DVYX_GUI=OFF -DVYX_BENCH=OFF -DVYX_SYSTEM_TESTS=OFF >/dev/null
cmake --build "$root/build-sanitize"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$root/build-sanitize" --output-on-failure -j2
echo "All tests passed."
