#!/usr/bin/env bash
# The application's printer in the real program under Xvfb, on a print
# server of the test's own whose default queue has 12 pt edges and writes
# each job into a file:
# - at start the editing view holds the queue's printable area (probe) and
#   draws its frame (screenshots);
# - after the printer set-up, an A4 document changed to an A5 catalogue
#   sheet prints on an A5 page;
# - a landscape catalogue sheet prints on A4 turned to landscape without
#   the paper question;
# - a plain sheet's header and footer print inside the printable area,
#   from the print pane and from the command line;
# - both sides not alternately print every front, then every back, each
#   back with its front's persons.
# Usage: printer_road.sh path-to-kadri-drive path-to-tests_print_job output-folder
set -euo pipefail
KADRI="$1"
FIXTURE_MAKER="$2"
OUT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home "$OUT/home/data/kadri"
if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/sbin/lpadmin ]; then
  echo "cupsd or lpadmin is not installed: skipped"
  exit 0
fi

QT_QPA_PLATFORM=offscreen "$FIXTURE_MAKER" --gtest_filter=PrintJob.WritesThePrinterRoadDocuments --gtest_color=no \
  > "$OUT/fixture.log" 2>&1 || { cat "$OUT/fixture.log"; exit 1; }
FIXTURE="$(dirname "$FIXTURE_MAKER")/../test-output/printer_road_e2e"
cp "$FIXTURE"/*.kd5 "$OUT/"
cp "$FIXTURE/KADRI.PFD" "$OUT/home/data/kadri/KADRI.PFD"
private_print_server
export KADRI_DRIVE_OUTPUT="$OUT"

# The size of each page of a job in points, one "width x height" a line.
page_sizes() {
  ps2pdf "$1" "$1.pdf"
  local pages
  pages=$(pdfinfo "$1.pdf" | awk '/^Pages:/{print $2}')
  for n in $(seq 1 "$pages"); do
    pdfinfo -f "$n" -l "$n" "$1.pdf" | awk '/^Page.*size:/{printf "%.0f x %.0f\n", $4, $6}'
  done
}
# Every page of a job is w x h points, within 2 points.
expect_pages_of() {
  page_sizes "$1" | awk -v w="$2" -v h="$3" -v job="$1" '
    { n++; if ($1 < w - 2 || $1 > w + 2 || $3 < h - 2 || $3 > h + 2) { printf "%s: page %d is %s x %s, not %s x %s\n", job, n, $1, $3, w, h; bad++ } }
    END { if (n == 0) { print job ": no pages"; exit 1 } if (bad) exit 1 }'
}
expect_probe() {
  grep -qx "$2" "$1" || { echo "$1: expected \"$2\""; cat "$1"; exit 1; }
}

# 1. Start, printer set-up, an A5 sheet: an A5 page (420 x 595 pt).
KADRI_E2E_NAME=a5 KADRI_E2E_MAKER=エイブリィ KADRI_E2E_MODEL=C25446 drive printer_road_paper.drive "$OUT/a4.kd5"
expect_probe "$OUT/a5-start.txt" "printer kadri-file"
grep -q "^printable 42 42 20[0-9][0-9] 28[0-9][0-9]$" "$OUT/a5-start.txt" || { echo "no printable area of the queue"; exit 1; }
expect_probe "$OUT/a5-paper.txt" "paper 11 orientation 1"
take_printed_job "$OUT/a5.ps"
expect_pages_of "$OUT/a5.ps" 420 595
echo "A5 sheet after the printer set-up: A5 pages"

# 2. A landscape catalogue sheet: the printer is given a landscape A4 page
#    and prints without the paper question (the drive has no step for it).
KADRI_E2E_NAME=landscape KADRI_E2E_MAKER=エーワン KADRI_E2E_MODEL=28191 drive printer_road_paper.drive "$OUT/a4.kd5"
expect_probe "$OUT/landscape-paper.txt" "paper 9 orientation 2"
take_printed_job "$OUT/landscape.ps"
# The queue turns a landscape page's content onto its A4 paper.
expect_pages_of "$OUT/landscape.ps" 595 842
echo "landscape sheet: printed on A4 turned to landscape without the paper question"

# 3. A header on the left and a footer on the right: the box they are
#    drawn in spans the printable area, so their ink starts at its left
#    edge and ends at its right edge (12 pt in), never at the sheet's.
expect_header_in_printable_area() {
  gs -q -dBATCH -dNOPAUSE -sDEVICE=bbox "$1" 2>&1 | awk '
    /^%%HiResBoundingBox:/ {
      found = 1
      printf "header and footer ink: %.1f,%.1f-%.1f,%.1f pt\n", $2, $3, $4, $5
      if ($2 < 11.5 || $2 > 16 || $4 > 583.5 || $4 < 579 || $3 < 11.5 || $5 > 830.5) { print "not within the printable area"; exit 1 }
    }
    END { if (!found) { print "nothing printed"; exit 1 } }'
}
drive printer_road_header.drive "$OUT/header.kd5"
take_printed_job "$OUT/header.ps"
expect_header_in_printable_area "$OUT/header.ps"
# The same from the command line ("/pt" with the queue), without a window.
timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 "$KADRI" /pt "$OUT/header.kd5" kadri-file driver port \
  > "$OUT/pt.log" 2>&1 || { echo "/pt failed"; tail "$OUT/pt.log"; exit 1; }
take_printed_job "$OUT/header-pt.ps"
expect_header_in_printable_area "$OUT/header-pt.ps"

# 4. Both sides, not alternately: fronts (with names) first, then backs,
#    read page by page from the document the program sent to the queue.
drive printer_road_sides.drive "$OUT/sides.kd5"
take_printed_job "$OUT/sides.ps"
expect_pages_of "$OUT/sides.ps" 595 842
pages=$(pdfinfo "$OUT/sides.ps.sent.pdf" | awk '/^Pages:/{print $2}')
[ "$pages" = 6 ] || { echo "expected 6 pages, got $pages"; exit 1; }
for n in 1 2 3 4 5 6; do
  pdftotext -f "$n" -l "$n" "$OUT/sides.ps.sent.pdf" "$OUT/sides-page$n.txt"
done
for n in 1 2 3; do
  grep -q Person "$OUT/sides-page$n.txt" || { echo "page $n is not a front"; exit 1; }
  back=$((n + 3))
  if grep -q Person "$OUT/sides-page$back.txt"; then echo "page $back is not a back"; exit 1; fi
  # The back shows the same persons' addresses as its front.
  diff <(grep -o 'Street [0-9]*' "$OUT/sides-page$n.txt" | sort) \
       <(grep -o 'Street [0-9]*' "$OUT/sides-page$back.txt" | sort) \
    || { echo "page $back does not back page $n"; exit 1; }
done
echo "both sides not alternately: pages 1-3 fronts, 4-6 their backs"
