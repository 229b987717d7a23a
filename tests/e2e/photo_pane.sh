#!/usr/bin/env bash
# The photo pane in the real program under Xvfb, played from photo_pane.drive
# on a photo-mode document with an empty profile: the pane starts in the
# user's pictures folder, whose photos it shows; a click puts one on the card.
# Usage: photo_pane.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
DOCUMENT="$3"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test "$OUT/files" "$OUT/photos"
cp "$DOCUMENT" "$OUT/files/photo-card.kd5"
mkdir -p "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="%s"\n' "$OUT/photos" > "$XDG_CONFIG_HOME/user-dirs.dirs"
python3 - "$OUT/photos" <<'PY'
import os, struct, sys, zlib
def png(path, width, height, rgb, dark):
    rows = b"".join(b"\0" + bytes(dark) * (width // 4) + bytes(rgb) * (width - width // 4) for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
png(os.path.join(sys.argv[1], "a-landscape.png"), 300, 200, (210, 60, 50), (90, 20, 20))
png(os.path.join(sys.argv[1], "b-portrait.png"), 200, 300, (60, 160, 70), (20, 70, 30))
png(os.path.join(sys.argv[1], "c-card.png"), 180, 110, (50, 90, 210), (20, 30, 90))
PY

drive photo_pane.drive "$OUT/files/photo-card.kd5"
for shot in 01-photo-files 02-photo-on-card 03-photo-adjust 04-photo-favourites 05-photo-frames 06-photo-frame-fill; do
    ls "$OUT"/*"$shot"* > /dev/null || { echo "no screenshot $shot"; exit 1; }
done
echo "Photo pane passed; screenshots in $OUT"
