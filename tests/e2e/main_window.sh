#!/usr/bin/env bash
# Starts the program on a document in a real X window under Xvfb, checks the
# window's title and takes a screenshot of the screen.
# Usage: main_window.sh path-to-kadri output-folder document.kd5
# The program's folders are the output folder's and KADRI_DATA_DIR's (set by
# the test), so nothing is written into the source tree or the real home.
set -euo pipefail
KADRI="$1"
OUT="$2"
DOCUMENT="$3"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$OUT/config"
export XDG_DATA_HOME="$OUT/data"
export XDG_CACHE_HOME="$OUT/cache"

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" "$2" &
  pid=$!
  for i in $(seq 1 600); do
    if xwininfo -root -tree | grep -q "$(basename "$2") - カドリTenra5"; then break; fi
    sleep 0.1
  done
  xwininfo -root -tree > "$1/windows.txt"
  sleep 0.5
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$1/main_window.png"
  kill $pid
  wait $pid 2>/dev/null || true
' "$KADRI" "$OUT" "$DOCUMENT"

grep -q "$(basename "$DOCUMENT") - カドリTenra5" "$OUT/windows.txt" || { echo "main window with the application title not found"; cat "$OUT/windows.txt"; exit 1; }
[ -s "$OUT/main_window.png" ] || { echo "no screenshot"; exit 1; }
echo "main window shown; screenshot at $OUT/main_window.png"
