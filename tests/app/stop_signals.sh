#!/usr/bin/env bash
# Stopping the real program by signal. During start-up a stop ends it without writing anything,
# whether it comes before the settings are read or while a start-up message is shown; after
# start-up a stop saves, and a second SIGTERM while the error of that save is shown ends the
# program with the error on stderr.
# Usage: stop_signals.sh PROGRAM START_WITH_PENDING_STOP
set -euo pipefail
program="$1" launcher="$2"

(
    # The user's settings, which the start-up would set aside as unreadable and replace.
    source "$(dirname "$0")/program_run.sh"
    printf '<Conf_Settings><lastproj><projectname>Line 3' >"$folder/Ruzovuredu.xml"
    start_program "$launcher"
    wait_for_end
    [ "$status" = 143 ] || fail "ended with status $status, not by SIGTERM"
    [ "$(cat "$folder/Ruzovuredu.xml")" = '<Conf_Settings><lastproj><projectname>Line 3' ] ||
        fail "the settings file was changed"
    leftovers=$(cd "$folder" && ls -A | grep -vxF -e Ruzovuredu.xml -e stderr -e "$(basename "$program")" || true)
    [ -z "$leftovers" ] || fail "wrote $leftovers"
    echo "stop before the settings are read: nothing written"
)

(
    # The start-up sets the unreadable file aside and shows why; a stop then ends the program
    # without saving the defaults.
    source "$(dirname "$0")/program_run.sh"
    printf '<Conf_Settings>' >"$folder/Ruzovuredu.xml"
    start_program
    for _ in $(seq 400); do
        [ -e "$folder/Ruzovuredu.xml.bad" ] && break
        sleep 0.05
    done
    [ -e "$folder/Ruzovuredu.xml.bad" ] || fail "the unreadable settings file was not set aside"
    kill -TERM "$pid"
    wait_for_end
    [ "$status" = 143 ] || fail "ended with status $status, not by SIGTERM"
    [ ! -e "$folder/Ruzovuredu.xml" ] || fail "the defaults were saved"
    [ "$(cat "$folder/Ruzovuredu.xml.bad")" = '<Conf_Settings>' ] || fail "the set-aside copy was changed"
    echo "stop while a start-up message is shown: nothing saved"
)

(
    source "$(dirname "$0")/program_run.sh"
    start_program
    wait_for_line "ruzovuredu.startup: ready"
    mkdir "$folder/Ruzovuredu.xml" # the settings file cannot replace a folder: the save fails
    kill -TERM "$pid"
    wait_for_line "ruzovuredu.startup: stopping"
    kill -0 "$pid" 2>/dev/null || fail "the first stop ended the program while its save error was due"
    kill -TERM "$pid"
    wait_for_end
    [ "$status" = 0 ] || fail "ended with status $status"
    grep -qF "ruzovuredu: The program settings could not be saved." "$folder/stderr" ||
        fail "the save error is not on stderr"
    grep -qF "$folder/Ruzovuredu.xml" "$folder/stderr" || fail "the save error does not name the file"
    echo "second stop while the save error is shown: ended, error on stderr"
)
