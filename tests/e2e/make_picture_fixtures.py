"""Pictures for the picture browser's end-to-end run: a small illustration
collection (index file, album folders with their pictures and thumbnail
packages) and a folder of the user's own photos.

Usage: make_picture_fixtures.py COLLECTION_ROOT PHOTO_FOLDER
"""
import os
import struct
import sys
import zlib

BANNER = [
    ";" + "=" * 51 + ";",
    ";" + " " * 10 + "カドリインデックスファイル" + " " * 9 + ";",
    ";" + " " * 31 + "TORVEX Corp. 2001" + " " * 3 + ";",
    ";" + "=" * 51 + ";",
]


def colour(i):
    return [(220, 60, 50), (60, 160, 70), (50, 90, 210), (230, 180, 40), (150, 70, 180), (40, 180, 190)][i % 6]


def png(path, width, height, rgb):
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def dib24(width, height, rgb):
    stride = (width * 3 + 3) & ~3
    row = bytes((rgb[2], rgb[1], rgb[0])) * width + b"\0" * (stride - width * 3)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 0, 0, 0, 0)
    return header + row * height


def package(names_and_dibs):
    body = b""
    for name, dib in names_and_dibs:
        record = bytearray(284)
        encoded = name.encode("cp932")
        record[:len(encoded)] = encoded
        struct.pack_into("<I4xQII", record, 260, len(dib), 0x01D0000089ABCDEF, len(dib), 1)
        body += bytes(record) + dib
    header = bytearray(284)
    header[:10] = b"FPB Ver.2\0"
    struct.pack_into("<H", header, 280, len(names_and_dibs))
    return bytes(header) + zlib.compress(body)


def main():
    data, photos = sys.argv[1], sys.argv[2]
    illust = os.path.join(data, "ILLUST")
    albums = [("動物", "ANIMAL", 9), ("植物", "PLANT", 4)]
    lines = BANNER + ["%s,,%s" % (name, folder) for name, folder, _ in albums]
    os.makedirs(illust, exist_ok=True)
    with open(os.path.join(illust, "illust.idx"), "wb") as out:
        out.write("\r\n".join(lines).encode("cp932") + b"\r\n")
    for _, folder, count in albums:
        target = os.path.join(illust, folder)
        os.makedirs(target, exist_ok=True)
        entries = []
        for i in range(count):
            name = "%s%02d.png" % (folder.lower(), i)
            png(os.path.join(target, name), 80, 60, colour(i))
            entries.append((name, dib24(80, 60, colour(i))))
        with open(os.path.join(target, "THUMBS.CV3"), "wb") as out:
            out.write(package(entries))
    os.makedirs(photos, exist_ok=True)
    for i in range(5):
        png(os.path.join(photos, "photo%d.png" % i), 300, 200, colour(i + 2))


main()
