#!/usr/bin/env python3
"""Writes data/NAMEALIGN.DAT: the gaps that even out a person's name on a
card, by the character counts of the family and the given name.

Rows are "family count, given count, family gap, name gap, given gap"; the
family and given gaps are percentages of a character's width, the name gap a
percentage of the character size.

How the rows are chosen, as names are set on Japanese business cards:
- A family name and a given name of two to four characters are both spread
  to one common width: that of three characters, or of the longer part when
  it has four (山田 太郎 is set 山 田  太 郎, each part as wide as three
  characters). A part of one character cannot be spread and stays as it is.
- The two parts stand one character apart; when one of them has a single
  character they stand two apart, so that the lone character still reads as
  a name of its own.
- A name without a space (given name only) of n characters is spread to the
  width of n + 1 characters, at most six, so that short names get air and
  long ones stay compact.

Usage: make_name_align.py [--check] [output file]   (default: the file in
the tree); --check compares instead of writing and fails when they differ.
"""
import os
import sys

HEADER = [
    "; 氏名均等割付テーブル",
    "; 姓の文字数 名の文字数 姓の字間(%) 姓名間(%) 名の字間(%)",
    "; 字間は文字幅に対する割合 姓名間は文字サイズに対する割合",
]
COLUMNS = "姓の文字数,名の文字数,姓の字間,姓名間,名の字間"
PART_COUNTS = range(1, 5)
GIVEN_ONLY_COUNTS = range(1, 7)
COMMON_WIDTH = 3
GIVEN_ONLY_WIDTH = 6


def spread(count, width):
    """The gap, in percent of a character, that spreads count characters
    over width characters; 0 for a single character or no room."""
    if count < 2 or width <= count:
        return 0
    return (width - count) * 100 // (count - 1)


def rows():
    for family in PART_COUNTS:
        for given in PART_COUNTS:
            width = max(COMMON_WIDTH, family, given)
            name_gap = 200 if min(family, given) == 1 else 100
            yield (family, given, spread(family, width), name_gap, spread(given, width))
    for given in GIVEN_ONLY_COUNTS:
        yield (0, given, 0, 0, spread(given, min(given + 1, GIVEN_ONLY_WIDTH)))


def table_bytes():
    lines = HEADER + [COLUMNS] + [",".join(str(v) for v in row) for row in rows()]
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    target = args[0] if args else os.path.join(here, "..", "data", "NAMEALIGN.DAT")
    data = table_bytes()
    if check:
        with open(target, "rb") as f:
            if f.read() != data:
                print(f"{target} differs from the generator's output; run {sys.argv[0]}", file=sys.stderr)
                return 1
        return 0
    with open(target, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
