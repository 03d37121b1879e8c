# Helpers for the tests that run the real program in a fresh program folder and stop it by signal.
# The program reports its progress on stderr through the "ruzovuredu.startup" logging category,
# so the tests wait for its lines instead of sleeping.
# Sourced; the caller sets `program` (the program file) and uses `set -euo pipefail`.

folder=$(mktemp -d)
trap 'kill -KILL "${pid:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
cp "$program" "$folder/"
pid=""

fail() {
    echo "FAIL: $*"
    echo "stderr of the program:"
    cat "$folder/stderr" 2>/dev/null || true
    exit 1
}

# Starts the program in the background (through the given launcher words, if any) with its stderr
# in $folder/stderr.
start_program() {
    : >"$folder/stderr"
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="ruzovuredu.startup.info=true" \
        "$@" "$folder/$(basename "$program")" 2>"$folder/stderr" &
    pid=$!
}

# Waits up to 20 s for a line of the program's stderr that holds the text.
wait_for_line() {
    for _ in $(seq 400); do
        grep -qF -- "$1" "$folder/stderr" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before it printed \"$1\""
        sleep 0.05
    done
    fail "no \"$1\" from the program within 20 s"
}

# Waits up to 20 s for the program to end and sets `status` to its exit status.
wait_for_end() {
    for _ in $(seq 400); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end within 20 s"
    status=0
    wait "$pid" || status=$?
}
