#!/usr/bin/env bash
# The save question in the real program under Xvfb, played by the program
# from the drive scripts beside this file, with an empty profile and user
# data folder. First run, on an untitled design with a rectangle: 終了 asks,
# キャンセル keeps the program and the drawing, and so does the window's close
# button; はい opens the save-as dialog,
# whose cancel keeps the program; 新規作成 and 開く ask, and a kept answer
# keeps the design; はい on 開く saves through the save-as dialog and opens
# the file; the unmodified file is replaced by a new design without a
# question; 終了 with いいえ ends. Second run, on the saved file with a new
# rectangle: 終了 with いいえ ends and the file is not written. Third run,
# unmodified: 終了 ends without a question. Screenshots go to the output folder.
# Usage: save_question.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
DOCUMENT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home "$OUT/files"
export KADRI_DRIVE_OUTPUT="$OUT" KADRI_E2E_OPEN="$OUT/files/open-me.kd5" KADRI_E2E_SAVED="$OUT/files/saved.kd5"
cp "$DOCUMENT" "$KADRI_E2E_OPEN"

drive save_question_untitled.drive
# Every kept answer kept the drawn design as it was.
grep -q "CVxFigParts" "$OUT/kept-exit.txt" || fail "no rectangle in the design"
for probe in kept-close.txt kept-save-as.txt kept-new.txt kept-open.txt; do
  diff -u "$OUT/kept-exit.txt" "$OUT/$probe" || fail "$probe: the design was not kept"
done
[ ! -s "$OUT/new-design.txt" ] || fail "the new design does not start empty: $(cat "$OUT/new-design.txt")"
cmp -s "$DOCUMENT" "$KADRI_E2E_OPEN" || fail "the opened file was written"
test -s "$KADRI_E2E_SAVED" || fail "はい on 開く did not save the design"
written=$(find "$OUT" -name '*.kd5' -newer "$KADRI_E2E_OPEN" ! -path "$KADRI_E2E_SAVED" | wc -l)
[ "$written" = 0 ] || fail "いいえ wrote a document: $(find "$OUT" -name '*.kd5' -newer "$KADRI_E2E_OPEN")"

cp "$KADRI_E2E_SAVED" "$OUT/saved-before.kd5"
drive save_question_saved.drive "$KADRI_E2E_SAVED"
cmp -s "$OUT/saved-before.kd5" "$KADRI_E2E_SAVED" || fail "いいえ on 終了 wrote the file"

# Without a question the program ends after the script's 終了; with one it
# would wait until the time-out.
drive save_question_unmodified.drive "$KADRI_E2E_SAVED"
echo "save question passed; screenshots in $OUT"
