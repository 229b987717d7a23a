#!/usr/bin/env bash
# The command line in the real program under Xvfb, under the locale given:
# every failing "/p" and "/pt" writes its message with the document's name
# and the cause on standard error and ends with a non-zero exit code, never
# waiting on a message box; a document open in another running copy is
# printed read-only with a notice; a relative (CP932) name given on the
# command line in one working folder is saved over by Ctrl+S.
# Usage: command_line.sh path-to-kadri-drive output-folder document.kd5 [locale]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_document_test "$@"

# The super-user reads any file: the no-permission case drops that right.
WITHOUT_OVERRIDE=()
if [ "$(id -u)" = 0 ]; then
  WITHOUT_OVERRIDE=(setpriv --inh-caps=-all --bounding-set=-all)
fi

# Prints without windows; the exit code in $rc, standard error in $OUT/$1.err.
print_case() {
  local name="$1"
  shift
  rc=0
  timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 "$@" > "$OUT/$name.out" 2> "$OUT/$name.err" || rc=$?
  [ "$rc" != 124 ] || fail "$name: the program was still running after $HANG_GUARD s (a message box?)"
}

DAMAGED=$'\x89\xf3\x82\xea\x82\xbd.kd5'   # 壊れた.kd5 in CP932 bytes
head -c 200 /dev/zero > "$FOLDER/$DAMAGED"
cp "$DOCUMENT" "$FOLDER/card.kd5"
cp "$DOCUMENT" "$FOLDER/locked.kd5"
chmod 000 "$FOLDER/locked.kd5"
ln -s "$FOLDER/loop.kd5" "$FOLDER/loop.kd5"
mkdir "$FOLDER/folder.kd5"
mkfifo "$FOLDER/pipe.kd5"
cp "$DOCUMENT" "$FOLDER/notes.txt"

# name | document as named in the message | cause | command
while IFS='|' read -r name shown cause command; do
  [ -n "$name" ] || continue
  eval "arguments=($command)"
  print_case "$name" "${arguments[@]}"
  [ "$rc" != 0 ] || fail "$name: ended with 0"
  grep -qF -- "$cause" "$OUT/$name.err" || { cat "$OUT/$name.err"; fail "$name: no cause \"$cause\""; }
  grep -qF -- "$shown" "$OUT/$name.err" || { cat "$OUT/$name.err"; fail "$name: the document is not named"; }
  echo "$name: $rc, $(tr '\n' ' ' < "$OUT/$name.err")"
done <<CASES
missing|$FOLDER/gone.kd5|ファイルまたはフォルダがありません。|"\$KADRI" /pt "\$FOLDER/gone.kd5" PDF drv "\$OUT/out.pdf"
permission|$FOLDER/locked.kd5|アクセスが許可されていません。|"\${WITHOUT_OVERRIDE[@]}" "\$KADRI" /pt "\$FOLDER/locked.kd5" PDF drv "\$OUT/out.pdf"
loop|$FOLDER/loop.kd5|シンボリックリンクが多すぎます|"\$KADRI" /p "\$FOLDER/loop.kd5"
folder|$FOLDER/folder.kd5|はフォルダです。|"\$KADRI" /pt "\$FOLDER/folder.kd5" PDF drv "\$OUT/out.pdf"
fifo|$FOLDER/pipe.kd5|は通常のファイルではないため、開けません。|"\$KADRI" /pt "\$FOLDER/pipe.kd5" PDF drv "\$OUT/out.pdf"
damaged|$FOLDER/壊れた.kd5|予期しないファイル形式です。|"\$KADRI" /pt "\$FOLDER/\$DAMAGED" PDF drv "\$OUT/out.pdf"
not-kadri|$FOLDER/notes.txt|カドリのファイルでないか、ファイルが壊れています。|"\$KADRI" /p "\$FOLDER/notes.txt"
printer|$FOLDER/card.kd5|プリンター NoSuchQueue が見つかりません。|"\$KADRI" /pt "\$FOLDER/card.kd5" NoSuchQueue drv port
pdf-target|$OUT/no-folder/out.pdf|ファイルまたはフォルダがありません。|"\$KADRI" /pt "\$FOLDER/card.kd5" PDF drv "\$OUT/no-folder/out.pdf"
CASES
grep -qF "$FOLDER/card.kd5 を印刷できませんでした。" "$OUT/pdf-target.err" || fail "pdf-target: the document is not named"
print_case no-file "$KADRI" /p
[ "$rc" != 0 ] && grep -qF "印刷するファイルが指定されていません。" "$OUT/no-file.err" || fail "no-file: $rc"
test ! -e "$OUT/out.pdf" || fail "a failed print wrote out.pdf"

# A document open in another running copy: printed read-only, with notice.
bash "$HERE/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$FOLDER" "$HERE" <<'SCRIPT'
  set -eu
  KADRI="$1"; OUT="$2"; FOLDER="$3"
  source "$4/windows.sh"
  start_program "$OUT/first.log" "$FOLDER/card.kd5"
  wait_window "card.kd5 - "
  rc=0
  timeout "$HANG_GUARD" "$KADRI" /pt "$FOLDER/card.kd5" PDF drv "$OUT/locked.pdf" > "$OUT/locked.out" 2> "$OUT/locked.err" || rc=$?
  stop_program
  [ "$rc" = 0 ] || { cat "$OUT/locked.err"; echo "the locked document's print ended with $rc"; exit 1; }
SCRIPT
test -s "$OUT/locked.pdf" || fail "the locked document was not printed"
grep -qF "card.kd5 は別のカドリで開かれています。" "$OUT/locked.err" || fail "no notice of the other copy"
grep -qF "「はい」と答えました。" "$OUT/locked.err" || fail "the answer taken is not told"
echo "locked: 0, $(tr '\n' ' ' < "$OUT/locked.err")"

# A relative CP932 name from another working folder saves over itself.
NAME=$'\x83\x4A\x83\x68\x83\x8A.kd5'
mkdir -p "$OUT/start/sub"
cp "$DOCUMENT" "$OUT/start/sub/$NAME"
(cd "$OUT/start" && drive byte_names.drive "sub/$NAME")
cmp -s "$DOCUMENT" "$OUT/start/sub/$NAME" && fail "the relative document was not saved over itself"
[ "$(ls -A "$OUT/start/sub" | grep -vc '^\.')" = 1 ] || { ls -ab "$OUT/start/sub"; fail "the save made another file"; }
echo "the command line's failures, the locked print and the relative save hold under $LANG"
