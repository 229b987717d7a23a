#!/usr/bin/env bash
# Prints merged persons through the print pane of the real program under
# Xvfb: a document with name and address frames and 23 persons, none marked,
# is opened from the command line; Ctrl+P shows the print pane, the merge
# page's "全部選択(&W)" marks everybody, the Print button prints to the PDF
# destination, whose save dialog takes the file name. The PDF must have 3
# pages (10 labels a sheet) and each person's name once, inside the label
# the person fills. Screenshots of each step go to the output folder.
# Usage: print_pane.sh path-to-kadri path-to-tests_print_job output-folder
set -euo pipefail
KADRI="$1"
FIXTURE_MAKER="$2"
OUT="$3"
rm -rf "$OUT"
mkdir -p "$OUT/home/data/kadri"

# The document and the persons, written by the print-job tests.
QT_QPA_PLATFORM=offscreen "$FIXTURE_MAKER" --gtest_filter=PrintJob.WritesTheEndToEndDocument --gtest_color=no \
  > "$OUT/fixture.log" 2>&1 || { cat "$OUT/fixture.log"; exit 1; }
FIXTURE="$(dirname "$FIXTURE_MAKER")/../test-output/print_pane_e2e"
cp "$FIXTURE/merge.kd5" "$OUT/merge.kd5"
cp "$FIXTURE/KADRI.PFD" "$OUT/home/data/kadri/KADRI.PFD"

export HOME="$OUT/home" XDG_CONFIG_HOME="$OUT/home/config" XDG_DATA_HOME="$OUT/home/data"
export XDG_CACHE_HOME="$OUT/home/cache" QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$KADRI" "$OUT" <<'SCRIPT'
set -euo pipefail
KADRI="$1"; OUT="$2"
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1"; }
# A dialog on its own (the root picture leaves dialogs black).
shot_window() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$2"; }
wait_window() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "window '$1' not shown" >&2
  return 1
}
"$KADRI" "$OUT/merge.kd5" > "$OUT/kadri.log" 2>&1 & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
id=$(wait_window "merge.kd5 - ")
sleep 1
# The print command shows the print pane on the right of the main window.
xdotool windowfocus --sync "$id" key --clearmodifiers ctrl+p
sleep 1
shot 1-print-pane.png
# The merge page's tab, then "全部選択(&W)".
xdotool mousemove --window "$id" 920 184 click 1
sleep 0.5
xdotool key --clearmodifiers alt+w
sleep 0.5
shot 2-everybody-marked.png
# The Print button; the PDF destination asks for the file.
xdotool mousemove --window "$id" 862 150 click 1
save=$(wait_window "名前を付けて保存")
sleep 1
shot_window "$save" 3-save-dialog.png
xdotool type --delay 10 "$OUT/printed.pdf"
xdotool key Return
for _ in $(seq 1 200); do
  if [ -s "$OUT/printed.pdf" ] && pdfinfo "$OUT/printed.pdf" > /dev/null 2>&1; then break; fi
  sleep 0.1
done
sleep 0.5
shot 4-printed.png
# The printer set-up of the File menu.
xdotool windowfocus --sync "$id" key --clearmodifiers alt+f
sleep 0.5
xdotool key r
setup=$(wait_window "プリンタの設定")
sleep 1
shot_window "$setup" 5-printer-setup.png
xdotool key Escape
sleep 0.5
# The program ends through its File menu after printing, without a crash.
xdotool windowfocus --sync "$id" key --clearmodifiers alt+f
sleep 0.5
xdotool key x
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
shot 6-after-exit.png
if kill -0 $pid 2>/dev/null; then echo "the program did not end" >&2; exit 1; fi
trap - EXIT
status=0
wait $pid || status=$?
echo "exit status $status"
[ "$status" -lt 128 ] || { echo "the program ended with signal $((status - 128))" >&2; exit 1; }
SCRIPT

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
