"""A folder of camera-sized photos for the thumbnail run: ten distinct
4000 x 3000 JPEG pictures (bands of colour with a grain, as a camera's
detail costs a decoder), each linked under further names up to COUNT files;
one name is in CP932 bytes.

Usage: make_photos.py FOLDER COUNT
"""
import os
import random
import subprocess
import sys

WIDTH, HEIGHT, DISTINCT = 4000, 3000, 10


def row_pattern(seed, band):
    """One row: wide colour bands that shift with the row's band."""
    rng = random.Random(seed * 1000 + band)
    pieces = []
    left = WIDTH
    while left > 0:
        width = min(left, rng.randrange(60, 400))
        pieces.append(bytes((rng.randrange(40, 230), rng.randrange(40, 230), rng.randrange(40, 230))) * width)
        left -= width
    return b"".join(pieces)


def photo(path, seed):
    grain_table = bytes(i & 0x1F for i in range(256))
    rng = random.Random(seed)
    rows = [row_pattern(seed, band) for band in range(12)]
    with open(path + ".ppm", "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        for y in range(HEIGHT):
            base = rows[y * len(rows) // HEIGHT]
            grain = rng.randbytes(len(base)).translate(grain_table)
            out.write((int.from_bytes(base, "big") ^ int.from_bytes(grain, "big")).to_bytes(len(base), "big"))
    with open(path, "wb") as jpeg:
        subprocess.run(["pnmtojpeg", "-quality=90", path + ".ppm"], stdout=jpeg, check=True)
    os.remove(path + ".ppm")


def main():
    folder, count = sys.argv[1].encode(), int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    names = [b"IMG_%04d.JPG" % n for n in range(count - 1)] + [b"\x95\x5c\x8e\x86.jpg"]  # 表紙.jpg
    for n in range(DISTINCT):
        photo(os.path.join(folder, names[n]).decode("utf-8", "surrogateescape"), n)
    for n in range(DISTINCT, count):
        os.link(os.path.join(folder, names[n % DISTINCT]), os.path.join(folder, names[n]))


if __name__ == "__main__":
    main()
