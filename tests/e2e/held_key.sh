#!/usr/bin/env bash
# A key held by a person on the figure pane's line width slider is one undo
# step: held_key.drive draws a rectangle and puts the focus on the slider;
# this script holds → for 1.5 s through the X server (whose own repeats
# reach the program), lets it go and presses Ctrl+Z once. The card after
# the undo is the card before the hold. Probes and screenshots go to the
# output folder.
# Usage: held_key.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$(realpath -m "$2")"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test
export KADRI_DRIVE_SCRIPT="$HERE/held_key.drive"

timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$HERE" > "$OUT/held_key.log" 2>&1 <<'SCRIPT' \
  || fail "the run failed: $(tail -20 "$OUT/held_key.log")"
  set -eu
  KADRI="$1"; OUT="$2"
  source "$3/windows.sh"
  start_program "$OUT/program.log"
  wait_while_running "the probe before the hold" test -s "$OUT/probe-before.txt"
  wait_window " - カドリTenra5"
  # The keys go to the window with the X input focus.
  xdotool windowfocus --sync "$window"
  xdotool keydown Right
  sleep 1.5
  xdotool keyup Right
  echo held > "$OUT/held.txt"
  wait_while_running "the probe after the hold" test -s "$OUT/probe-held.txt"
  xdotool key ctrl+z
  echo undone > "$OUT/undone.txt"
  wait_program_end
  [ "$program_status" = 0 ] || { echo "the program ended with $program_status"; tail -20 "$OUT/program.log"; exit 1; }
SCRIPT

for probe in before held undone; do
  grep -q CVxFigParts "$OUT/probe-$probe.txt" || fail "no rectangle on the card $probe: $(cat "$OUT/probe-$probe.txt")"
done
cmp -s "$OUT/probe-before.txt" "$OUT/probe-held.txt" && fail "the held key did not change the rectangle"
cmp -s "$OUT/probe-before.txt" "$OUT/probe-undone.txt" \
  || fail "one undo did not take back the hold: before $(cat "$OUT/probe-before.txt"), after the undo $(cat "$OUT/probe-undone.txt")"
echo "held key passed; screenshots in $OUT"
