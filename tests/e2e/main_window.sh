#!/usr/bin/env bash
# Starts the program on a document in a real X window under Xvfb, checks the
# window's title and takes a screenshot of the screen. Then ends the program
# through its File menu, checks that the placement was written to the
# profile, starts it again and checks that the window comes back at the same
# place.
# Usage: main_window.sh path-to-kadri output-folder document.kd5
# The program's folders are the output folder's and KADRI_DATA_DIR's (set by
# the test), so nothing is written into the source tree or the real home.
set -euo pipefail
KADRI="$1"
OUT="$2"
rm -rf "$OUT"
mkdir -p "$OUT"
# A copy in the output folder: the lock file an open document takes lies
# beside it, never in the source tree.
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
TITLE="$(basename "$DOCUMENT") - カドリTenra5"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$OUT/config"
export XDG_DATA_HOME="$OUT/data"
export XDG_CACHE_HOME="$OUT/cache"

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$DOCUMENT" "$TITLE" "$(dirname "$0")" <<'SCRIPT'
  set -eu
  KADRI="$1"; OUT="$2"; DOCUMENT="$3"; TITLE="$4"
  source "$5/windows.sh"
  window_geometry() {
    xwininfo -id "$window" | awk "/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x\",\"y\",\"w\",\"h}"
  }

  # First start: an empty profile.
  start_program "$OUT/first.log" "$DOCUMENT"
  wait_window "$TITLE"
  xwininfo -root -tree > "$OUT/windows.txt"
  sleep 1
  # The mouse over the text button: its hot picture shows in the screenshot.
  xdotool mousemove --window "$window" 152 52
  sleep 0.5
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/main_window.png"
  window_geometry > "$OUT/geometry1.txt"
  # End the program as the user does: File menu, exit item.
  xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
  wait_menu
  xdotool key x
  wait_program_end
  [ "$program_status" = 0 ] || { echo "the exit item ended the program with $program_status"; exit 1; }

  # Second start: the stored placement.
  start_program "$OUT/second.log" "$DOCUMENT"
  wait_window "$TITLE"
  sleep 1
  window_geometry > "$OUT/geometry2.txt"
  stop_program
SCRIPT

grep -q "$TITLE" "$OUT/windows.txt" || { echo "main window with the application title not found"; cat "$OUT/windows.txt"; exit 1; }
[ -s "$OUT/main_window.png" ] || { echo "no screenshot"; exit 1; }
grep -q "^WindowsPosition=" "$OUT/config/kadri/kadri.ini" || { echo "no placement written on exit"; cat "$OUT/config/kadri/kadri.ini"; exit 1; }
grep -q "^RightPaneWidth=" "$OUT/config/kadri/kadri.ini" || { echo "no pane width written"; exit 1; }
[ "$(cat "$OUT/geometry1.txt")" = "$(cat "$OUT/geometry2.txt")" ] || {
  echo "window moved between starts: $(cat "$OUT/geometry1.txt") then $(cat "$OUT/geometry2.txt")"; exit 1; }
echo "main window shown at $(cat "$OUT/geometry1.txt") twice; screenshot at $OUT/main_window.png"
