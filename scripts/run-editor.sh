#!/bin/sh
# Builds the editor and starts it on a copy of the bundled example, in a
# scratch folder of the build tree, so that saving never touches the tracked
# file. Without a window system, or before the editor is built, it shows the
# example with the command line instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVYX_GUI=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build"
scratch="$root/build/scratch"
mkdir -p "$scratch"
cp "$root/examples/vyxConfig.xml" "$scratch/vyxConfig.xml"
cd "$scratch"
echo "Editing $scratch/vyxConfig.xml"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No window system here (DISPLAY is not set); the settings as vyx-config reads them:"
    exec "$root/build/cli/vyx-config" show
fi
exec "$root/build/app/vyx-editor" "$@"
