#!/usr/bin/env bash
# The real program in an empty program folder: it creates its folders, and when it is asked to end
# it closes its window and writes the default settings file.
set -euo pipefail
program="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/"
QT_QPA_PLATFORM=offscreen "$folder/$(basename "$program")" &
pid=$!
for _ in $(seq 100); do [ -d "$folder/LANGUAGE" ] && break; sleep 0.1; done
sleep 1
kill -TERM "$pid"
wait "$pid"
for sub in MASTER PROJECTS LANGUAGE; do
    [ -d "$folder/$sub" ] || { echo "missing folder $sub"; exit 1; }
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
if [ "$actual" != "$expected" ]; then
    echo "unexpected Ruzovuredu.xml:"; echo "$actual"; exit 1
fi
echo "first start: folders created, default settings written"
