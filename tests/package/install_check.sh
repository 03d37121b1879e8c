#!/usr/bin/env bash
# Installs the build tree into a fresh prefix (with a blank in its path, as a user's folder may
# have) and checks the program folder there: its files, its pictures, the command-line companion,
# the launcher starting the program from that folder, and the menu-entry script.
# Usage: install_check.sh CMAKE BUILD_DIR PICTURE_TESTS
set -euo pipefail
cmake_command="$1" build="$2" picture_tests="$3"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/ruz package.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null
dir="$prefix/Ruzovuredu"

for name in ruzovuredu ruzovuredu-cli install-desktop-entry.sh; do
    [[ -f "$dir/$name" && -x "$dir/$name" ]] || fail "$name is missing or not executable"
done
# The updater is the maker's program, which the user places there; nothing may pose as it.
[[ ! -e "$dir/Ethernet_Update" ]] || fail "the package holds a program in the updater's place"
for name in ruzovuredu.desktop ruzovuredu.png LANGUAGE/English.lng LANGUAGE/DefaultFlag.bmp; do
    [ -f "$dir/$name" ] || fail "$name is missing"
done

# The companion runs from the program folder and reads the shipped English file there (how
# clean each language file is, the language tests check).
report=$(cd "$dir" && ./ruzovuredu-cli lang-check LANGUAGE/English.lng) || fail "lang-check failed"
[[ "$(tail -n 1 <<<"$report")" =~ ^[1-9][0-9]*\ slot ]] || fail "lang-check read no text: $report"

RUZ_INSTALLED_PROGRAM_DIR="$dir" "$picture_tests" --gtest_brief=1 || fail "pictures"

# The words of a desktop entry's Exec line as a launcher splits them: the file's string escapes
# undone (an unknown one is an error), %k replaced by the entry's own path, then the argument
# quoting, which for these lines is the shell's double-quote rule.
words=()
exec_words() {
    local raw value="" i
    raw=$(sed -n 's/^Exec=//p' "$1")
    for ((i = 0; i < ${#raw}; i++)); do
        if [ "${raw:i:1}" != "\\" ]; then
            value+=${raw:i:1}
            continue
        fi
        i=$((i + 1))
        case "${raw:i:1}" in
        "\\") value+="\\" ;;
        s) value+=' ' ;;
        *) fail "invalid escape \\${raw:i:1} in the Exec line of $1" ;;
        esac
    done
    value=${value//%k/$(printf '%q' "$1")}
    eval "words=($value)"
}

# The shipped launcher starts the program in this folder, wherever the folder is.
exec_words "$dir/ruzovuredu.desktop"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="ruzovuredu.startup.info=true" "${words[@]}" 2>"$prefix/stderr" &
pid=$!
for _ in $(seq 400); do # up to 20 s for the program's sign that a stop now saves
    grep -qF "ruzovuredu.startup: ready" "$prefix/stderr" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
grep -qF "ruzovuredu.startup: ready" "$prefix/stderr" || fail "the program did not start: $(cat "$prefix/stderr")"
kill -TERM "$pid" 2>/dev/null || fail "the program did not keep running"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the program ended with status $status on SIGTERM"
for sub in MASTER PROJECTS; do
    [ -d "$dir/$sub" ] || fail "the program did not create $sub beside itself"
done
grep -q "<language>English</language>" "$dir/Ruzovuredu.xml" || fail "no settings file beside the program"

# The menu entry points at this folder with absolute paths.
XDG_DATA_HOME="$prefix/data" "$dir/install-desktop-entry.sh" >/dev/null
entry="$prefix/data/applications/ruzovuredu.desktop"
exec_words "$entry"
[[ "${#words[@]}" = 1 && "${words[0]}" = "$dir/ruzovuredu" ]] || fail "menu entry runs: ${words[*]}"
grep -qxF "Icon=$dir/ruzovuredu.png" "$entry" || fail "menu entry icon: $(grep '^Icon=' "$entry")"
grep -qx "Name=Ruzovuredu" "$entry" || fail "menu entry lost its name"

echo "package layout, pictures, launcher and menu entry: ok"
