#!/bin/sh
# Builds the Debian package with the tests off (so with the programs' own
# build dependencies only), installs it with apt-get, checks the installed
# programs and files, and removes the package again. Needs root; .ci/run runs
# it after scripts/test.sh.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" package
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: installing the package needs root." >&2
    exit 1
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/vyx-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVYX_WERROR=ON >/dev/null
cmake --build "$build"
rm -f "$build"/vyx-editor_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vyx-editor_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

me=test-package
. "$root/scripts/checks.sh"

scratch=$(mktemp -d)
cleanup() {
    rm -rf "$scratch"
    if dpkg-query -W -f='${Status}' vyx-editor 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove --purge -y -q \
            vyx-editor >/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install --reinstall -y -q \
    --no-install-recommends "$deb" >/dev/null

same "$version" "$(dpkg-query -W -f='${Version}' vyx-editor)" "package version"
share=/usr/share
for f in /usr/bin/vyx-config /usr/bin/vyx-editor \
    $share/applications/vyx-editor.desktop $share/metainfo/org.vyx.editor.metainfo.xml \
    $share/man/man1/vyx-config.1.gz $share/man/man1/vyx-editor.1.gz \
    $share/man/ru/man1/vyx-config.1.gz $share/man/ru/man1/vyx-editor.1.gz \
    $share/bash-completion/completions/vyx-config $share/doc/vyx-editor/copyright \
    $share/icons/hicolor/scalable/apps/vyx-editor.svg; do
    [ -s "$f" ] || fail "$f is not installed"
done
for n in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${n}x$n/apps/vyx-editor.png
    [ -s "$png" ] || fail "$png is not installed"
    # The PNG header's width, bytes 17-20.
    same "$n" "$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4}')" \
        "width of $png"
done

# The command line, on a scratch copy, and its messages in both languages.
same "vyx-config $version" "$(/usr/bin/vyx-config --version)" "vyx-config --version"
cp "$root/examples/vyxConfig.xml" "$scratch/vyxConfig.xml"
/usr/bin/vyx-config -C "$scratch" set friendlyIcon.fontSize=14
same 14 "$(/usr/bin/vyx-config --directory="$scratch" get friendlyIcon.fontSize)" "value after set"
same "vyx-config: Не задана команда. Справка: \`vyx-config --help\`." \
    "$(LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 /usr/bin/vyx-config 2>&1)" "vyx-config under LANG=ru_RU.UTF-8"
same "vyx-config: No command given. \`vyx-config --help\` shows the usage." \
    "$(LC_ALL=C LANG=ru_RU.UTF-8 /usr/bin/vyx-config 2>&1)" "vyx-config under LC_ALL=C"

# The editor: its version, and its window shown under Xvfb with the version
# in the title.
same "vyx-editor $version" "$(QT_QPA_PLATFORM=offscreen /usr/bin/vyx-editor --version 2>/dev/null)" \
    "vyx-editor --version"
title=$(cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    /usr/bin/vyx-editor & editor=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor" --name VYX | head -n 1)
    [ -n "$window" ] && xdotool getwindowname "$window"
    kill "$editor"
    wait "$editor" 2>/dev/null || true')
case $title in
*"v$version") ;;
*) fail "the installed editor showed no window titled ... v$version (got \"$title\")" ;;
esac
# Started where there is no file, it says so and OK ends it with status 1.
mkdir "$scratch/empty"
status=$(cd "$scratch/empty" && XDG_CONFIG_HOME="$scratch/config" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
    /usr/bin/vyx-editor & editor=$!
    box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor" --name "^Ошибка\$" | head -n 1)
    for try in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$editor" 2>/dev/null || break
        # A key sent at once after the focus is lost; Return presses OK.
        [ -n "$box" ] && { xdotool windowfocus "$box"; sleep 0.3; xdotool key Return; }
        sleep 0.3
    done
    kill "$editor" 2>/dev/null
    wait "$editor"
    echo $?')
same 1 "$status" "exit status of the installed editor after the missing-file message"

# The desktop files, the manual pages and the completion.
# Errors and warnings fail; hints pass, but for the one about more than one
# main category (the entry would be listed twice in some menus).
out=$(desktop-file-validate $share/applications/vyx-editor.desktop 2>&1) ||
    fail "desktop-file-validate: $out"
case $out in *"more than one main category"*) fail "desktop-file-validate: $out" ;; esac
out=$(printf '%s\n' "$out" | grep -v ': hint: ' || true)
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --no-color $share/metainfo/org.vyx.editor.metainfo.xml 2>&1) ||
    fail "appstreamcli validate: $out"
same "$version" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' $share/metainfo/org.vyx.editor.metainfo.xml)" \
    "metainfo release"
for page in man1/vyx-config man1/vyx-editor ru/man1/vyx-config ru/man1/vyx-editor; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l $share/man/$page.1.gz 2>"$scratch/man.err")
    [ ! -s "$scratch/man.err" ] || fail "man -l $page: $(cat "$scratch/man.err")"
    case $text in
    *"vyx $version"*) ;;
    *) fail "the manual page $page does not carry the version $version" ;;
    esac
done
# The Russian pages as `man -L ru` finds them, with a Russian locale of the
# scratch folder's own when the system has locale sources (locales).
mkdir "$scratch/locale"
if localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null; then
    for page in vyx-config vyx-editor; do
        text=$(LOCPATH="$scratch/locale" LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -L ru $page \
            2>"$scratch/man.err")
        [ ! -s "$scratch/man.err" ] || fail "man -L ru $page: $(cat "$scratch/man.err")"
        case $text in
        *"ОБЗОР"*) ;;
        *) fail "man -L ru $page does not show the Russian page" ;;
        esac
    done
fi
keys=$(bash -c '
    . /usr/share/bash-completion/bash_completion
    . /usr/share/bash-completion/completions/vyx-config
    COMP_WORDS=(vyx-config get friendlyIcon.f); COMP_CWORD=2
    COMP_LINE="vyx-config get friendlyIcon.f"; COMP_POINT=${#COMP_LINE}
    _vyx_config vyx-config friendlyIcon.f get 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}"')
same friendlyIcon.fontSize "$keys" "bash completion of friendlyIcon.f"
# Commands from the help, whose headings a Russian locale translates.
commands=$(LC_ALL= LANG=ru_RU.UTF-8 bash -c '
    . /usr/share/bash-completion/bash_completion
    . /usr/share/bash-completion/completions/vyx-config
    COMP_WORDS=(vyx-config res); COMP_CWORD=1
    COMP_LINE="vyx-config res"; COMP_POINT=${#COMP_LINE}
    _vyx_config vyx-config res vyx-config 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}"' 2>/dev/null)
same "reset
restore" "$commands" "bash completion of res under LANG=ru_RU.UTF-8"

cleanup
trap - EXIT
[ ! -e /usr/bin/vyx-config ] || fail "the package was not removed"
echo "Package $(basename "$deb") installed, checked and removed."
