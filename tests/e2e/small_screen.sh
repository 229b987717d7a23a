#!/usr/bin/env bash
# The program on a 1280 x 720 screen after a profile saved on a 1600 x 1000
# one (the window was 1440 x 900): the main window opens whole on the
# screen, and so do the person editor and the print pane. The drive script
# small_screen.drive beside this file takes the screenshots, also of the
# picture lists and of three help pages opened with F1.
# Usage: small_screen.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/home/config/kadri"
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
# What the program wrote when it was closed on the larger screen.
cat > "$OUT/home/config/kadri/kadri.ini" <<'INI'
[Settings]
WindowsPosition=0,1,-1,-1,-1,-1,80,50,1520,950
RightPaneWidth=320
BarWidth=6
WndPaneSize=1114,850
INI
# The window's place is read by the X server's own tools while the script
# plays; the program ends from its File menu at the script's end.
KADRI_DRIVE_SCRIPT="$HERE/small_screen.drive" timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x720x24 bash -c '
  "$0" "$1" &
  pid=$!
  for i in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "sample-card.kd5 - " 2>/dev/null | head -1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  [ -n "$id" ] && xwininfo -id "$id" | awk "/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x, y, w, h}" > "$2/geometry.txt"
  wait $pid
' "$KADRI" "$DOCUMENT" "$OUT" > "$OUT/small_screen.log" 2>&1 || { tail -20 "$OUT/small_screen.log"; exit 1; }
read -r x y w h < "$OUT/geometry.txt" || fail "the main window was not found"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 720 ] \
  || fail "the main window lies at $x,$y size ${w}x$h, beyond the 1280 x 720 screen"
for shot in 01-main-window 02-person-editor 03-print-pane 04-illustrations 05-backgrounds 06-frames \
            07-help-picture 08-help-seal 09-help-qr; do
  test -s "$OUT/$shot.png" || fail "no screenshot $shot"
done
echo "main window at $x,$y size ${w}x$h on the 1280 x 720 screen"
