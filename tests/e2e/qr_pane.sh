#!/usr/bin/env bash
# The QR pane in the real program under Xvfb, played from qr_pane.drive with
# an empty profile: the inserted QR frame is on the card. Screenshots go to
# the output folder.
# Usage: qr_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive qr_pane.drive
grep -q "1 object" "$OUT/probe.txt" || fail "not one object on the card: $(cat "$OUT/probe.txt")"
grep -q CVxFrameParts "$OUT/probe.txt" || fail "no QR frame on the card"
echo "QR pane passed; screenshots in $OUT"
