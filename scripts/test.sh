#!/bin/sh
# Builds everything with warnings as errors and runs every test.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/vyx-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYX_WERROR=ON >/dev/null
cmake --build "$root/build-test"
ctest --test-dir "$root/build-test" --output-on-failure -j2
for extra in "$root"/tests/*/run-extra.sh; do
    if [ -x "$extra" ]; then
        "$extra" "$root/build-test"
    fi
done
echo "All tests passed."
