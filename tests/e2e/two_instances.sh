#!/usr/bin/env bash
# Two instances of the program on one document and one user data folder,
# as a person starts the program twice. The first opens the document; the
# second is told that the user data belongs to the first, opens the
# document read-only and saves it under another name; it writes neither the
# document nor the user data. Then another program changes the document,
# and the first one's save asks before overwriting it (the answer is no).
# Each instance plays its drive script beside this file; screenshots go to
# the output folder.
# Usage: two_instances.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$(realpath -m "$2")"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home "$OUT/home/data/kadri"
no_print_server
export KADRI_DRIVE_OUTPUT="$OUT" KADRI_E2E_COPY="$OUT/copy.kd5"
DOCUMENT="$OUT/card.kd5"
cp "$3" "$DOCUMENT"
PALETTE="$OUT/home/data/kadri/KadriT5.Pal"
head -c 576 /dev/zero > "$PALETTE"

fail() {
  echo "$1"
  for log in "$OUT"/*.log; do echo "== $log"; tail -20 "$log"; done
  exit 1
}
stamp() { stat -c '%i %Y' "$1"; }

# The first instance waits for the second one's steps, a whole start of
# the program and more: its steps wait up to two hang guards.
KADRI_DRIVE_SCRIPT="$HERE/two_instances_first.drive" KADRI_DRIVE_STEP_TIMEOUT_MS=$((2 * HANG_GUARD * 1000)) \
  timeout $((3 * HANG_GUARD)) bash "$HERE/with-xvfb.sh" 1280x800x24 "$KADRI" "$DOCUMENT" > "$OUT/first.log" 2>&1 &
first=$!
started=$SECONDS
until [ -e "$OUT/first-01-open.png" ]; do
  kill -0 "$first" 2> /dev/null || fail "the first instance ended early"
  [ $((SECONDS - started)) -lt "$HANG_GUARD" ] || fail "the first instance did not open the document in $HANG_GUARD s"
  sleep 0.1
done
palette_before=$(stamp "$PALETTE")

KADRI_DRIVE_SCRIPT="$HERE/two_instances_second.drive" timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 \
  "$KADRI" "$DOCUMENT" > "$OUT/second.log" 2>&1 || fail "the second instance ended with $?"
cmp -s "$3" "$DOCUMENT" || fail "the second instance wrote the document"
head -c 4 "$KADRI_E2E_COPY" | grep -q . || fail "the second instance's copy is empty"
[ "$(stamp "$PALETTE")" = "$palette_before" ] || fail "the second instance wrote the palette"

# Another program changes the document; the first one must not overwrite it unasked.
cp "$KADRI_E2E_COPY" "$DOCUMENT"
echo done > "$OUT/second-done.txt"
wait "$first" || fail "the first instance ended with $?"
cmp -s "$KADRI_E2E_COPY" "$DOCUMENT" || fail "the first instance overwrote the changed document"
[ "$(stamp "$PALETTE")" != "$palette_before" ] || fail "the first instance, the owner, did not save the palette"
[ ! -e "$OUT/.card.kd5.lock" ] || fail "the document's lock outlived the program"
[ ! -e "$OUT/home/data/kadri/.kadri-user-data.lock" ] || fail "the user data lock outlived the program"
echo "two instances passed; screenshots in $OUT"
