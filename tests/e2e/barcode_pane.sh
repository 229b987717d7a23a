#!/usr/bin/env bash
# The barcode pane in the real program under Xvfb, played from
# barcode_pane.drive with an empty profile: the inserted code is on the card
# and follows the pane's changes. Screenshots go to the output folder.
# Usage: barcode_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive barcode_pane.drive
grep -q "1 object" "$OUT/probe.txt" || fail "not one object on the card: $(cat "$OUT/probe.txt")"
grep -q CVxBarcodeParts "$OUT/probe.txt" || fail "no barcode on the card"
echo "barcode pane passed; screenshots in $OUT"
