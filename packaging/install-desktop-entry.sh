#!/bin/sh
# Adds Ruzovuredu to the user's application menu, started from the folder this script is in.
# A menu entry needs absolute paths, so run this again after moving the folder.
# Remove the entry by deleting the file it names.
set -eu
here=$(cd "$(dirname "$0")" && pwd -P)
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$apps/ruzovuredu.desktop"

# A desktop-entry argument: in double quotes with " ` $ \ escaped, then every backslash doubled
# for the file's own string escapes.
quote_argument() {
    printf '"%s"' "$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')"
}
# A plain string value: only the backslash is escaped.
escape_string() {
    printf '%s' "$1" | sed -e 's/\\/\\\\/g'
}

exec_line="Exec=$(quote_argument "$here/ruzovuredu")"
icon_line="Icon=$(escape_string "$here/ruzovuredu.png")"

mkdir -p "$apps"
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
    Exec=*) printf '%s\n' "$exec_line" ;;
    Icon=*) printf '%s\n' "$icon_line" ;;
    \#*) ;;
    *) printf '%s\n' "$line" ;;
    esac
done <"$here/ruzovuredu.desktop" >"$entry.tmp"
mv "$entry.tmp" "$entry"
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$apps" >/dev/null 2>&1 || true
fi
printf 'Added to the application menu: %s\n' "$entry"
