#!/bin/sh
# How long `vyx-config locate` takes in two fake homes, with hyperfine (warm
# file cache):
#  - big: a Steam library of 100 games of 1,110 folders each (111,100 folders
#    within the depth searched), which the folder cap stops;
#  - library: a real-sized Steam installation: 300 games of 365 folders with
#    four files in each folder (109,500 folders, 438,000 files, most of them
#    deeper than the search goes), 100 Proton prefixes, ~/.wine, and the file
#    in one game's mod folder, in
#    one Proton prefix and in ~/.wine.
# Usage: bench/locate.sh VYX_CONFIG [WORK_DIR]   (WORK_DIR on the disk to measure;
# default: a new folder under TMPDIR, removed at the end)
set -eu
cli=$(realpath "$1")
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/vyx-locate-bench.XXXXXX")}
[ $# -ge 2 ] || trap 'rm -rf "$work"' EXIT

# game FOLDER A B C FILES: FOLDER/a/b/c for a < A, b < B, c < C, FILES files in each.
game() {
    python3 - "$@" <<'PY'
import os, sys
root, a, b, c, files = sys.argv[1], *map(int, sys.argv[2:])
def fill(d):
    os.makedirs(d, exist_ok=True)
    for f in range(files):
        open(os.path.join(d, f"file{f}.pak"), "w").close()
fill(root)
for i in range(a):
    fill(f"{root}/{i}")
    for j in range(b):
        fill(f"{root}/{i}/{j}")
        for k in range(c):
            fill(f"{root}/{i}/{j}/{k}")
PY
}

# The trees are made once in a WORK_DIR given (a file .built marks them).
big=$work/big/.local/share/Steam/steamapps/common
lib=$work/library/.local/share/Steam/steamapps
if [ ! -e "$work/.built" ]; then
for g in $(seq 100); do game "$big/game$g" 10 10 10 0; done

for g in $(seq 300); do game "$lib/common/Game $g" 5 8 8 4; done
for p in $(seq 100); do
    game "$lib/compatdata/$p/pfx/drive_c/users/steamuser" 3 3 0 1
    game "$lib/compatdata/$p/pfx/drive_c/Program Files (x86)/Vendor $p" 2 2 0 1
done
game "$work/library/.wine/drive_c/Program Files" 10 4 4 2
touch "$work/.built"
fi
# The file in one game's mod folder, in a Proton prefix and in ~/.wine.
for f in "$lib/common/Game 150/0/1" "$lib/compatdata/77/pfx/drive_c/Program Files (x86)/Vendor 77/1" \
    "$work/library/.wine/drive_c/Program Files/9/mods"; do
    mkdir -p "$f" && echo '<config/>' >"$f/vyxConfig.xml"
done

for home in big library; do
    echo "== $home: $(find "$work/$home" -type d | wc -l) folders, $(find "$work/$home" -type f | wc -l) files =="
    (cd "$work/$home" && HOME="$work/$home" STEAM_DIR= WINEPREFIX= "$cli" locate) || true
    hyperfine --warmup 3 --runs 20 -N -i --export-json "$work/$home.json" \
        "env HOME=$work/$home STEAM_DIR= WINEPREFIX= $cli -C $work/$home locate" 2>&1 |
        sed -n '/Time (mean/,/Range/p'
done
