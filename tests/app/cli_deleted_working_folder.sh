#!/usr/bin/env bash
# The command-line companion run from a working folder that was deleted: a command that needs the
# full path of a relative folder reports that it cannot find it and exits 1 instead of aborting,
# and one given full paths still works.
set -euo pipefail
cli="$1"
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$base/conf" "$base/gone"
cd "$base/gone"
rmdir "$base/gone"

for command in job update; do
    status=0
    "$cli" "$command" . --ip 127.0.0.1 --option 0 >"$base/out" 2>"$base/err" || status=$?
    [ "$status" = 1 ] || fail "$command ended with status $status: $(cat "$base/err")"
    grep -q "^ruzovuredu-cli $command: .*working folder" "$base/err" || fail "$command said: $(cat "$base/err")"
done

"$cli" job "$base/conf" --ip 127.0.0.1 --option 0 --out "$base/job.xml" >/dev/null ||
    fail "job with full paths failed"
[ -f "$base/job.xml" ] || fail "job with full paths wrote no job"
echo "deleted working folder: reported, full paths still work"
