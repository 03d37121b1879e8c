#!/usr/bin/env bash
# The real program in an empty program folder: it creates its folders, and when it is asked to end
# it closes its window and writes the default settings file.
set -euo pipefail
program="$1"
source "$(dirname "$0")/program_run.sh"

start_program
wait_for_line "ruzovuredu.startup: ready"
kill -TERM "$pid"
wait_for_end
[ "$status" = 0 ] || fail "the program ended with status $status on SIGTERM"
for sub in MASTER PROJECTS LANGUAGE; do
    [ -d "$folder/$sub" ] || fail "missing folder $sub"
done
expected='<Conf_Settings>
  <lastproj>
    <projectname></projectname>
  </lastproj>
  <lastipadd>
    <ipaddress>192.168.2.205</ipaddress>
  </lastipadd>
  <lastlang>
    <language>English</language>
  </lastlang>
  <lastinternet>
    <enable_internet>0</enable_internet>
    <enable_update>0</enable_update>
    <enable_jump_field_tables>0</enable_jump_field_tables>
    <Double_Click_Auto_Size>0</Double_Click_Auto_Size>
  </lastinternet>
</Conf_Settings>'
actual=$(cat "$folder/Ruzovuredu.xml")
[ "$actual" = "$expected" ] || fail "unexpected Ruzovuredu.xml: $actual"
echo "first start: folders created, default settings written"
