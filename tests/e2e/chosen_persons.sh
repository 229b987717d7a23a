#!/usr/bin/env bash
# Persons chosen for printing in the real program under Xvfb, over two runs
# and a command-line print, on the print-job tests' merge document (name
# and address frames, 23 persons, none marked):
# 1. chosen_persons_tick.drive ticks three persons on the 流し込み page,
#    saves the document under one name, prints the three into a PDF, saves
#    it under another name and quits: both saves are the same bytes and the
#    card-data file marks the three persons.
# 2. chosen_persons_again.drive starts again: the page shows the same three
#    ticked; 選択解除 and 印刷 say that nobody is chosen, print nothing and
#    leave the card on the view.
# 3. "/pt" of the document with nobody chosen writes no file, ends with a
#    failure and says why on standard error, without any window; so does a
#    "/pt" into a folder that is not there, naming the file and the cause.
# 4. chosen_persons_open.drive opens the document again from the ファイル
#    menu: once it is open the name chooser comes up; キャンセル leaves the
#    card-data file as it was.
# Screenshots of each step go to the output folder.
# Usage: chosen_persons.sh path-to-kadri-drive path-to-tests_print_job output-folder
set -euo pipefail
KADRI="$1"
FIXTURE_MAKER="$2"
OUT="$(realpath -m "$3")"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/home/data/kadri"
USER_DATA="$OUT/home/data/kadri"

QT_QPA_PLATFORM=offscreen "$FIXTURE_MAKER" --gtest_filter=PrintJob.WritesTheEndToEndDocument --gtest_color=no \
  > "$OUT/fixture.log" 2>&1 || { cat "$OUT/fixture.log"; exit 1; }
FIXTURE="$(dirname "$FIXTURE_MAKER")/../test-output/print_pane_e2e"
cp "$FIXTURE/merge.kd5" "$OUT/merge.kd5"
cp "$FIXTURE/KADRI.PFD" "$USER_DATA/KADRI.PFD"

# The indexes of the persons whose print mark (bit 0 of the record's flags)
# is set in the card-data file.
chosen() {
  python3 - "$USER_DATA/KADRI.PFD" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<I", data, 34)[0]
pos, chosen = 38, []
for person in range(count):
    flags = struct.unpack_from("<H", data, pos)[0]
    pos += 2
    for _ in range(68):
        n = data[pos]; pos += 1
        if n == 0xFF:
            n = struct.unpack_from("<H", data, pos)[0]; pos += 2
        pos += n
    if flags & 1:
        chosen.append(person)
print(" ".join(map(str, chosen)))
PY
}
[ -z "$(chosen)" ] || fail "the fixture's persons are marked already"

# The rows of the first, second and fourth person in the merge page's list
# (pixels from the top of its rows, a row every 14 pixels).
export KADRI_E2E_ROW1=7 KADRI_E2E_ROW2=21 KADRI_E2E_ROW4=49
export KADRI_E2E_CHOSEN="$OUT/chosen.kd5" KADRI_E2E_PRINTED="$OUT/printed.kd5" KADRI_E2E_PDF="$OUT/three.pdf"
drive chosen_persons_tick.drive "$OUT/merge.kd5"
test -s "$OUT/three.pdf" || fail "no PDF written"
names=$(pdftotext "$OUT/three.pdf" - | grep -o 'Person[0-9]*' | sort -u | tr '\n' ' ')
echo "printed: $names"
[ "$names" = "Person100 Person101 Person103 " ] || fail "expected the three ticked persons in the PDF"
cmp "$OUT/chosen.kd5" "$OUT/printed.kd5" || fail "printing changed the saved document"
echo "saved after choosing and after printing: the same $(stat -c %s "$OUT/chosen.kd5") bytes"
[ "$(chosen)" = "0 1 3" ] || fail "the card-data file marks '$(chosen)', not '0 1 3'"
echo "the card-data file marks persons $(chosen)"

drive chosen_persons_again.drive "$OUT/merge.kd5"
[ ! -e "$OUT/nobody.pdf" ] || fail "printing nobody wrote a PDF"
[ -z "$(chosen)" ] || fail "unticking everybody left '$(chosen)' marked"

# The command-line prints read the document under a CP932 name (カドリ.kd5).
CP932_DOCUMENT="$OUT/$(printf '\x83\x4a\x83\x68\x83\x8a').kd5"
cp "$OUT/merge.kd5" "$CP932_DOCUMENT"
print_to() {
  local pdf="$1" rc=0
  timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 \
    "$KADRI" /pt "$CP932_DOCUMENT" PDF driver "$pdf" > "$OUT/print_to.out" 2> "$OUT/print_to.err" || rc=$?
  [ "$rc" != 0 ] || fail "/pt into $pdf ended with success"
  [ ! -e "$pdf" ] || fail "/pt wrote $pdf"
  echo "/pt into $pdf ended with $rc"
}
print_to "$OUT/nobody.pdf"
grep -F "印刷する人が指定されていないため、印刷しませんでした。" "$OUT/print_to.err" \
  || fail "no message on standard error: $(cat "$OUT/print_to.err")"
# A missing folder: the file and the cause are named.
python3 - "$USER_DATA/KADRI.PFD" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[38] |= 1
open(path, "wb").write(data)
PY
print_to "$OUT/missing/out.pdf"
grep -F "$OUT/missing/out.pdf に印刷できませんでした。" "$OUT/print_to.err" \
  || fail "the failed /pt did not name its file: $(cat "$OUT/print_to.err")"

# The name chooser of chosen_persons_open.drive, cancelled, keeps the marks.
cp "$OUT/merge.kd5" "$OUT/reopened.kd5"
marks_before="$(chosen)"
KADRI_E2E_OPEN="$OUT/reopened.kd5" drive chosen_persons_open.drive "$OUT/merge.kd5"
test -s "$OUT/7-name-chooser-on-open.png" || fail "no screenshot of the name chooser"
[ "$(chosen)" = "$marks_before" ] || fail "a cancelled name chooser changed the marks to '$(chosen)'"
echo "chosen persons passed; screenshots in $OUT"
