#!/usr/bin/env python3
"""Checks that every picture the content manifest lists ships in its three
sets: NAME, NAME@2x and NAME@3x under the same root, the set k exactly k
times as wide and as high as NAME (the game measures every set in the units
of NAME). A picture of one colour, listed in single_set.txt by the
generator, ships at 1x alone, and no denser file of it may linger (the game
would show that one). Standard library only: sizes come from the PNG and
JPEG headers.

    check_sets.py [--root CHECKOUT] [--manifest FILE] [--single FILE] [--assets DIR]

Prints one line per problem and exits 1 when there is any.
"""

import argparse
import os
import struct
import sys

SETS = (2, 3)


def variant(name, k):
    stem, ext = os.path.splitext(name)
    return f"{stem}@{k}x{ext}"


def picture_size(path):
    """(width, height) from a PNG or baseline/progressive JPEG header, or None."""
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        data = f.read(1 << 16)
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] != b"\xff\xd8":
        return None
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            return None
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        i += 2 + length
    return None


def pictures(manifest):
    with open(manifest) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, root, kind, _ = line.rstrip("\n").split("\t")
            if kind == "file" and name.endswith((".png", ".jpg")):
                yield name, root


def single_set(path):
    if not os.path.isfile(path):
        return set()
    with open(path) as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def problems(manifest, assets, single=frozenset()):
    for name, root in pictures(manifest):
        base = picture_size(os.path.join(assets, root, name))
        if base is None:
            yield f"{root}/{name}: missing or not a picture"
            continue
        for k in SETS:
            path = os.path.join(assets, root, variant(name, k))
            size = picture_size(path)
            if name in single:
                if os.path.exists(path):
                    yield f"{root}/{variant(name, k)}: left over; {name} is one colour and ships at 1x alone"
            elif size is None:
                yield f"{root}/{variant(name, k)}: missing or not a picture"
            elif size != (base[0] * k, base[1] * k):
                yield f"{root}/{variant(name, k)}: {size[0]}x{size[1]}, not {k} times {base[0]}x{base[1]}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
    ap.add_argument("--manifest")
    ap.add_argument("--single")
    ap.add_argument("--assets")
    args = ap.parse_args()
    manifest = args.manifest or os.path.join(args.root, "tools", "content", "manifest.tsv")
    single = single_set(args.single or os.path.join(args.root, "tools", "content", "single_set.txt"))
    assets = args.assets or os.path.join(args.root, "assets")
    found = list(problems(manifest, assets, single))
    for p in found:
        print("check_sets:", p)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
