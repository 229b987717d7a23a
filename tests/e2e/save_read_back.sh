#!/usr/bin/env bash
# A document holding a decorated text whose drawing once left values its
# reader refuses, opened in the real program under Xvfb under a plain and
# a CP932 name: a rectangle drawn, saved with Ctrl+S, and opened again in a
# fresh process with everything on it (the same objects, stored alike).
# Usage: save_read_back.sh path-to-kadri-drive output-folder document.kd5 [locale]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_document_test "$@"
step=0
for name in turned.kd5 $'\x96\xbc\x8e\x68.kd5'; do
  step=$((step + 1))
  export KADRI_E2E_STEP="$step"
  cp "$DOCUMENT" "$FOLDER/$name"
  chmod 644 "$FOLDER/$name"
  drive save_read_back_edit.drive "$FOLDER/$name"
  cmp -s "$DOCUMENT" "$FOLDER/$name" && fail "$name was not saved"
  drive save_read_back_reopen.drive "$FOLDER/$name"
  diff -u "$OUT/$step-edited.txt" "$OUT/$step-reopened.txt" || fail "$name reopened with other objects"
  grep -q "CVxArtTextParts" "$OUT/$step-reopened.txt" || fail "$name lost its decorated text"
  grep -q "CVxFigParts" "$OUT/$step-reopened.txt" || fail "$name lost the rectangle"
done
echo "the decorated text saved and reopened whole under both names; screenshots in $OUT"
