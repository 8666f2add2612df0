# fail and same for the check scripts, which set $me (their name) and then
# source this file: . "$root/scripts/checks.sh"
fail() {
    echo "$me: $*" >&2
    exit 1
}
# "want" "got" "what": the same text, or the check fails.
same() {
    [ "$1" = "$2" ] || fail "$3: expected \"$1\", got \"$2\""
}
