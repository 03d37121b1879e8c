#!/usr/bin/env bash
# Renders every window under Xvfb, and a commissioning report in a headless browser, into docs/
# for the user guide.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh docs
BUILD_DIR=build-release scripts/build.sh Release ruzovuredu ruz-docshots ruzovuredu-cli stub_updater
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    build-release/tools/ruz-docshots build-release/Ruzovuredu docs

# The report of a sample configuration after two updates on 127.0.0.1 through the test stub in
# place of the maker's updater (it checks the job and sends nothing): one that the updater ended
# with an error code, then one that went through.
sample=$(mktemp -d -t ruzovuredu.XXXXXX)
trap 'rm -rf "$sample"' EXIT
cp build-release/Ruzovuredu/ruzovuredu-cli "$sample/"
cp build-release/tests/support/Ethernet_Update "$sample/"
mkdir -p "$sample/MASTER" "$sample/PROJECTS/Line 3"
printf 'sample firmware\n' >"$sample/MASTER/sim40820.sim"
settings='<RS232_Baud>4</RS232_Baud><RS232_Parity>0</RS232_Parity><RS422_Baud>7</RS422_Baud>'
settings+='<RS422_Parity>2</RS422_Parity><Ethernet_IP1>192</Ethernet_IP1><Ethernet_IP2>168</Ethernet_IP2>'
settings+='<Ethernet_IP3>10</Ethernet_IP3><Ethernet_IP4>20</Ethernet_IP4><Ethernet_SM1>255</Ethernet_SM1>'
settings+='<Ethernet_SM2>255</Ethernet_SM2><Ethernet_SM3>255</Ethernet_SM3><Ethernet_SM4>0</Ethernet_SM4>'
settings+='<Ethernet_GAT1>192</Ethernet_GAT1><Ethernet_GAT2>168</Ethernet_GAT2><Ethernet_GAT3>10</Ethernet_GAT3>'
settings+='<Ethernet_GAT4>1</Ethernet_GAT4><Ethernet_En_GAT>1</Ethernet_En_GAT>'
printf '<Par_Gen>%s</Par_Gen><!--SW_VERSION = 1.002-->\n' "$settings" >"$sample/PROJECTS/Line 3/ParGen.xml"
printf 'exit 3\n' >"$sample/Ethernet_Update.stub"
"$sample/ruzovuredu-cli" update "$sample/PROJECTS/Line 3" --ip 127.0.0.1 --option 2 >/dev/null 2>&1 || true
rm "$sample/Ethernet_Update.stub"
"$sample/ruzovuredu-cli" update "$sample/PROJECTS/Line 3" --ip 127.0.0.1 --option 0 --read-back >/dev/null
"$sample/ruzovuredu-cli" report "$sample/PROJECTS/Line 3" --html "$sample/report.html" >/dev/null
# A4's width at 96 dpi; tall enough for the whole page.
chromium --headless --disable-gpu --no-sandbox --hide-scrollbars --window-size=794,1000 \
    --screenshot="$PWD/docs/report.png" "file://$sample/report.html"
echo "wrote docs/report.png"
