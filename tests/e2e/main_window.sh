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

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -c '
  set -u
  KADRI="$0"; OUT="$1"; DOCUMENT="$2"; TITLE="$3"
  wait_for_window() {
    for i in $(seq 1 600); do
      if xwininfo -root -tree | grep -q "$TITLE"; then return 0; fi
      sleep 0.1
    done
    return 1
  }
  window_geometry() {
    local id
    id=$(xdotool search --onlyvisible --name "$TITLE" | head -1)
    xwininfo -id "$id" | awk "/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x\",\"y\",\"w\",\"h}"
  }

  # First start: an empty profile.
  "$KADRI" "$DOCUMENT" &
  pid=$!
  wait_for_window
  xwininfo -root -tree > "$OUT/windows.txt"
  sleep 1
  # The mouse over the text button: its hot picture shows in the screenshot.
  xdotool mousemove --window "$(xdotool search --onlyvisible --name "$TITLE" | head -1)" 152 52
  sleep 0.5
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/main_window.png"
  window_geometry > "$OUT/geometry1.txt"
  # End the program as the user does: File menu, exit item.
  id=$(xdotool search --onlyvisible --name "$TITLE" | head -1)
  xdotool windowfocus --sync "$id" key --clearmodifiers alt+f
  sleep 1
  xdotool key x
  for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the exit item did not end the program"; kill $pid; fi
  wait $pid 2>/dev/null || true

  # Second start: the stored placement.
  "$KADRI" "$DOCUMENT" &
  pid=$!
  wait_for_window
  sleep 1
  window_geometry > "$OUT/geometry2.txt"
  kill $pid
  wait $pid 2>/dev/null || true
' "$KADRI" "$OUT" "$DOCUMENT" "$TITLE"

grep -q "$TITLE" "$OUT/windows.txt" || { echo "main window with the application title not found"; cat "$OUT/windows.txt"; exit 1; }
[ -s "$OUT/main_window.png" ] || { echo "no screenshot"; exit 1; }
grep -q "^WindowsPosition=" "$OUT/config/kadri/kadri.ini" || { echo "no placement written on exit"; cat "$OUT/config/kadri/kadri.ini"; exit 1; }
grep -q "^RightPaneWidth=" "$OUT/config/kadri/kadri.ini" || { echo "no pane width written"; exit 1; }
[ "$(cat "$OUT/geometry1.txt")" = "$(cat "$OUT/geometry2.txt")" ] || {
  echo "window moved between starts: $(cat "$OUT/geometry1.txt") then $(cat "$OUT/geometry2.txt")"; exit 1; }
echo "main window shown at $(cat "$OUT/geometry1.txt") twice; screenshot at $OUT/main_window.png"
