#!/usr/bin/env bash
# A designer's road end to end in the real program under Xvfb, with an empty
# profile and user data folder and the installed collections and designs:
# the first run lays a company design on the card and goes through the
# picture, background, QR, barcode, decorated-text, calendar, seal and
# figure panes, registers the card as a user design, merge-prints three
# persons to a PDF file and saves the document; the second starts on the
# saved file and prints again; the third lays the registered design from
# the chooser on a new card. Then the checks on the probes and the PDFs.
# Screenshots of every step go to the output folder.
# Usage: designer_road.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test
export KADRI_E2E_DOCUMENT="$OUT/周年記念.kd5" KADRI_E2E_FIRST_PDF="$OUT/first.pdf" KADRI_E2E_SECOND_PDF="$OUT/second.pdf"
# The month after this one, for the calendar.
export KADRI_E2E_NEXT_YEAR=$(date -d "$(date +%Y-%m-15) +1 month" +%Y) KADRI_E2E_NEXT_MONTH=$(date -d "$(date +%Y-%m-15) +1 month" +%-m)
# The contact the QR code carries.
export KADRI_E2E_QR_NAME=YAMADA KADRI_E2E_QR_TEL=0312345678 KADRI_E2E_QR_MAIL=info@kadri.example.jp
started=$(date +%s)

drive designer_road_design.drive
drive designer_road_reopen.drive "$KADRI_E2E_DOCUMENT"
drive designer_road_user_design.drive
# The saved file reopens with every object as designed; the registered
# design lays the same objects on a new card.
diff -u "$OUT/design.txt" "$OUT/reopened.txt" || fail "the reopened design differs from the designed one"
for kind in CVxImageParts CVxFrameParts CVxBarcodeParts CVxArtTextParts CVxCalendarParts CVxStampParts CVxLineParts; do
  grep -q "$kind" "$OUT/design.txt" || fail "no $kind in the design: $(cat "$OUT/design.txt")"
done
diff -u "$OUT/design.txt" "$OUT/user-design.txt" || fail "the user design differs from the designed card"

# Both PDFs: one A4 page, each person's fields in their label; the codes
# decode and the pixels show the design on each card.
sheet="15,105/7,62,117,172,227:90,55"
for pdf in "$KADRI_E2E_FIRST_PDF" "$KADRI_E2E_SECOND_PDF"; do
  python3 "$HERE/check_merge_pdf.py" "$pdf" "$sheet" \
    "株式会社山田企画|山田太郎|東京都千代田区丸の内1-1|TEL.03-1111-2222|taro@kadri.example.jp" \
    "株式会社山田企画|佐藤花子|大阪市北区梅田2-2|TEL.06-3333-4444|hanako@kadri.example.jp" \
    "株式会社山田企画|鈴木一郎|名古屋市中区栄3-3|TEL.052-555-6666|ichiro@kadri.example.jp" || exit 1
  python3 "$HERE/check_designer_pdf.py" "$pdf" 3 \
    "MECARD:N:$KADRI_E2E_QR_NAME;TEL:$KADRI_E2E_QR_TEL;EMAIL:$KADRI_E2E_QR_MAIL;;" "KD50	2026" \
    "${KADRI_E2E_NEXT_MONTH}月" || exit 1
done
pdftoppm -r 100 -png -singlefile "$KADRI_E2E_FIRST_PDF" "$OUT/first-page"
pdftoppm -r 100 -png -singlefile "$KADRI_E2E_SECOND_PDF" "$OUT/second-page"
cmp -s "$OUT/first-page.png" "$OUT/second-page.png" || fail "the two prints differ: $OUT/first-page.png, $OUT/second-page.png"

echo "designer road passed in $(( $(date +%s) - started )) s; screenshots in $OUT"
