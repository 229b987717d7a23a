#!/usr/bin/env bash
# Prints merged persons through the print pane of the real program under
# Xvfb, played by the program from print_pane.drive beside this file: a
# document with name and address frames and 23 persons, none marked, is
# opened from the command line; Ctrl+P shows the print pane, the merge
# page's "全部選択(&W)" marks everybody, the Print button prints to the PDF
# destination, whose save dialog takes the file name. The PDF must have 3
# pages (10 labels a sheet) and each person's name once, inside the label
# the person fills. Screenshots of each step go to the output folder.
# Usage: print_pane.sh path-to-kadri-drive path-to-tests_print_job output-folder
set -euo pipefail
KADRI="$1"
FIXTURE_MAKER="$2"
OUT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home "$OUT/home/data/kadri"

# The document and the persons, written by the print-job tests.
QT_QPA_PLATFORM=offscreen "$FIXTURE_MAKER" --gtest_filter=PrintJob.WritesTheEndToEndDocument --gtest_color=no \
  > "$OUT/fixture.log" 2>&1 || { cat "$OUT/fixture.log"; exit 1; }
FIXTURE="$(dirname "$FIXTURE_MAKER")/../test-output/print_pane_e2e"
cp "$FIXTURE/merge.kd5" "$OUT/merge.kd5"
cp "$FIXTURE/KADRI.PFD" "$OUT/home/data/kadri/KADRI.PFD"

no_print_server
export KADRI_DRIVE_OUTPUT="$OUT" KADRI_E2E_PDF="$OUT/printed.pdf"
drive print_pane.drive "$OUT/merge.kd5"

test -s "$OUT/printed.pdf" || { echo "no PDF written"; exit 1; }
pages=$(pdfinfo "$OUT/printed.pdf" | awk '/^Pages:/{print $2}')
[ "$pages" = 3 ] || { echo "expected 3 pages, got $pages"; exit 1; }
# Each name once, inside its label: 2 columns of 90 mm from 15 mm, 5 rows
# of 55 mm from 7 mm; person k fills label k % 10 of sheet k / 10, row by row.
pdftotext -bbox "$OUT/printed.pdf" "$OUT/printed.html"
awk '
  BEGIN { mm = 72 / 25.4 }
  /<page / { page++ }
  /<word / && />Person[0-9]+</ {
    match($0, /xMin="[0-9.]+"/); x0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, /yMin="[0-9.]+"/); y0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, /xMax="[0-9.]+"/); x1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, /yMax="[0-9.]+"/); y1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
    match($0, />Person[0-9]+</); k = substr($0, RSTART + 7, RLENGTH - 8) - 100
    seen[k]++
    label = k % 10; col = label % 2; row = int(label / 2)
    left = (15 + 90 * col) * mm; right = left + 90 * mm
    top = (7 + 55 * row) * mm; bottom = top + 55 * mm
    if (page != int(k / 10) + 1 || x0 < left || x1 > right || y0 < top || y1 > bottom) {
      printf "Person%d on page %d at %.1f,%.1f-%.1f,%.1f: not in label %d of sheet %d\n", k + 100, page, x0, y0, x1, y1, label, int(k / 10) + 1
      bad++
    }
  }
  END {
    for (k = 0; k < 23; k++) if (seen[k] != 1) { printf "Person%d found %d times\n", k + 100, seen[k]; bad++ }
    if (bad) exit 1
    print "23 names, each once inside its label, on 3 sheets"
  }' "$OUT/printed.html"
