#!/usr/bin/env bash
# Merge frames turned a quarter to the left in the real program under Xvfb
# with an empty home (turned_frames.drive): the printed PDF holds the name
# and a phone-book QR code that zbarimg reads turned to the left.
# Usage: turned_frames.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# Skipped (77) without zbarimg (zbar-tools: scripts/install-deps.sh).
command -v zbarimg >/dev/null || { echo "zbarimg is not installed"; exit 77; }
source "$HERE/common.sh"
start_pane_test
export KADRI_E2E_PDF="$OUT/turned.pdf"

drive turned_frames.drive
pdftotext "$KADRI_E2E_PDF" - | tr -d ' \n' | grep -q "山田太郎" || fail "no name in the PDF"
pdftoppm -r 300 -png -f 1 -l 1 "$KADRI_E2E_PDF" "$OUT/page"
zbarimg --xml -q "$OUT"/page-1.png > "$OUT/codes.xml" 2>/dev/null || fail "no code read from the printed page"
zbarimg -q --raw "$OUT"/page-1.png 2>/dev/null | grep -aq "^MECARD:.*TEL:0311112222;" || fail "no phone-book QR code of the person"
grep -q "orientation='LEFT'" "$OUT/codes.xml" || fail "the QR code is not turned to the left: $(cat "$OUT/codes.xml")"
echo "turned frames passed; screenshots in $OUT"
