#!/bin/sh
# Concurrency test: 200 pairs of `vyx-config set` started together.
# Usage: tests/concurrency/run-extra.sh BUILD_DIR [PAIRS]
set -eu
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 "$root/tests/concurrency/concurrency_test.py" --cli "$build/cli/vyx-config" \
    --reference "$root/examples/vyxConfig.xml" --pairs "${2:-200}"
