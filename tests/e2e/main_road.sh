#!/usr/bin/env bash
# The main road end to end, as a person takes it, in the real program under
# Xvfb with an empty profile and user data folder: the program plays the
# drive scripts beside this file on its own windows (see
# tests/drive/ScriptDriver.h). The first run designs, adds persons,
# prints and saves; the second starts on the saved file and prints again.
# Then the checks: the saved design equals what was designed, and the PDFs.
# Screenshots of every step go to the output folder.
# Usage: main_road.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test
export KADRI_E2E_DOCUMENT="$OUT/名刺.kd5" KADRI_E2E_FIRST_PDF="$OUT/first.pdf" KADRI_E2E_SECOND_PDF="$OUT/second.pdf"
started=$(date +%s)

drive main_road_design.drive
drive main_road_reopen.drive "$KADRI_E2E_DOCUMENT"

# The saved file holds what was designed.
if ! diff -u "$OUT/design.txt" "$OUT/reopened.txt"; then
  echo "the reopened design differs from the designed one"
  exit 1
fi
grep -q "CVxFigParts" "$OUT/design.txt" || { echo "no rectangle in the design"; exit 1; }
grep -q "CVxLineParts" "$OUT/design.txt" || { echo "no line in the design"; exit 1; }

# Both PDFs: one A4 page, each person in their label (the sheet's labels
# are 90 x 55 mm at 15 and 105 mm across, 7, 62, ... mm down).
sheet="15,105/7,62,117,172,227:90,55"
for pdf in "$KADRI_E2E_FIRST_PDF" "$KADRI_E2E_SECOND_PDF"; do
  python3 "$HERE/check_merge_pdf.py" "$pdf" "$sheet" \
    "山田太郎|東京都千代田区丸の内|03-1111-2222" \
    "佐藤花子|大阪府大阪市北区梅田|06-3333-4444" \
    "鈴木一郎|愛知県名古屋市中区栄|052-555-6666"
done
# The second print renders to the same pixels as the first.
pdftoppm -r 100 -png "$KADRI_E2E_FIRST_PDF" "$OUT/first-page"
pdftoppm -r 100 -png "$KADRI_E2E_SECOND_PDF" "$OUT/second-page"
if ! cmp -s "$OUT/first-page-1.png" "$OUT/second-page-1.png"; then
  echo "the two prints differ: $OUT/first-page-1.png, $OUT/second-page-1.png"
  exit 1
fi

echo "main road passed in $(( $(date +%s) - started )) s; screenshots in $OUT"
