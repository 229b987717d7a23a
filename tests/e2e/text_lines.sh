#!/usr/bin/env bash
# Lines typed in the text pane print as lines: the real program under Xvfb
# with an empty home plays text_lines.drive (two lines typed, the frame
# inserted, printed to a PDF file, saved). pdftotext must give the two lines
# apart, never joined, and the saved document must hold them ended by CR LF.
# The saved document printed from the command line ("/pt") gives the same
# lines; both PDFs carry an IPA face (the locale's face names are matched).
# Usage: text_lines.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test
export KADRI_E2E_PDF="$OUT/lines.pdf" KADRI_E2E_DOCUMENT="$OUT/lines.kd5"

drive text_lines.drive
bash "$HERE/with-xvfb.sh" 1280x800x24 "$KADRI" /pt "$KADRI_E2E_DOCUMENT" PDF driver "$OUT/lines-pt.pdf" \
  > "$OUT/pt.log" 2>&1 || fail "/pt failed: $(tail -5 "$OUT/pt.log")"
for pdf in "$KADRI_E2E_PDF" "$OUT/lines-pt.pdf"; do
  # pdftotext may set a blank between the glyph runs of a line.
  pdftotext "$pdf" - | tr -d ' ' > "$pdf.txt"
  grep -qx "株式会社サンプル" "$pdf.txt" || fail "$pdf: no line 株式会社サンプル: $(head -c 300 "$pdf.txt")"
  grep -qx "営業部" "$pdf.txt" || fail "$pdf: no line 営業部: $(head -c 300 "$pdf.txt")"
  ! grep -q "サンプル.*営業部" "$pdf.txt" || fail "$pdf: the two lines printed as one"
  pdffonts "$pdf" > "$pdf.fonts"
  grep -q '+IPA' "$pdf.fonts" || fail "$pdf: no IPA face: $(cat "$pdf.fonts")"
done
python3 - "$KADRI_E2E_DOCUMENT" <<'PY' || fail "the saved frame does not hold the lines ended by CR LF"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if "株式会社サンプル\r\n営業部".encode("cp932") in data else 1)
PY
echo "text lines passed; screenshots in $OUT"
