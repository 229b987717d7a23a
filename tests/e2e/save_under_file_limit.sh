#!/usr/bin/env bash
# The real program under a file-size limit (prlimit --fsize) below the size
# of the document it saves, under Xvfb, under a plain and a CP932 name: the
# save is told as failed, with the file and the cause (the drive waits for
# that message), the program goes on to its end, and the folder holds the
# old file byte for byte and nothing else.
# Usage: save_under_file_limit.sh path-to-kadri-drive output-folder document.kd5 [locale]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_document_test "$@"
REAL_KADRI="$KADRI"
# Only the program is limited, not the X server.
LIMIT=$(( $(stat -c %s "$DOCUMENT") - 8 ))
KADRI="$OUT/limited-kadri"
printf '#!/bin/sh\nexec prlimit --fsize=%s -- "%s" "$@"\n' "$LIMIT" "$REAL_KADRI" > "$KADRI"
chmod +x "$KADRI"
step=0
for name in card.kd5 $'\x83\x4A\x83\x68\x83\x8A.kd5'; do
  step=$((step + 1))
  export KADRI_E2E_STEP="$step"
  rm -rf "$FOLDER"
  mkdir -p "$FOLDER"
  cp "$DOCUMENT" "$FOLDER/$name"
  # The message the drive waits for: the file's name as the program shows it.
  export KADRI_E2E_SAVE_FAILED="ドキュメントを保存することに失敗しました。
保存先: $FOLDER/$(printf '%s' "$name" | iconv -f CP932 -t UTF-8)
原因: ファイルが大きすぎます。"
  # The user data and caches a first run makes are larger than the limit.
  KADRI="$REAL_KADRI" drive save_under_file_limit_first.drive "$FOLDER/$name"
  drive save_under_file_limit.drive "$FOLDER/$name"
  cmp -s "$DOCUMENT" "$FOLDER/$name" || fail "$name was changed by the failed save"
  left=$(ls -A "$FOLDER")
  [ "$left" = "$name" ] || fail "the folder holds more than $name: $(ls -Ab "$FOLDER")"
done
echo "the save under a file-size limit of $LIMIT bytes failed and kept the file under $LANG"
