#!/usr/bin/env python3
"""Packs the game's content for the browser build into Emscripten packages.

A page downloads what its screen shows, not every picture three times over:
quorvale-content holds everything but the pictures that come in denser sets
(levels, layouts, sounds, fonts, pictures with a 1x file alone), and
quorvale-pictures-Nx holds each of those pictures once, in the densest of its
sets up to N. The page loads the content and the pictures of its density
(src/platform/web/index.html); the engine finds a picture in the set it
wants, or the nearest one there is (platform/io/picture_sets.h). Each package
is a .data file with the .js that unpacks it under /assets before the game
starts.

    tools/build/pack_web_content.py FILE_PACKAGER ASSETS_DIR OUT_DIR
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

DENSER = re.compile(r"^(?P<stem>.*)@(?P<set>[23])x(?P<ext>\.[^./]+)$")
DENSEST_SET = 3


def sets_of_pictures(assets):
    """Each picture with a denser set, by its 1x name: {set: file}; and every other file."""
    files = sorted(p.relative_to(assets).as_posix() for p in assets.rglob("*") if p.is_file())
    pictures = {}
    for name in files:
        match = DENSER.match(name)
        if match:
            pictures.setdefault(match["stem"] + match["ext"], {})[int(match["set"])] = name
    for name in files:
        if name in pictures:
            pictures[name][1] = name
    others = [name for name in files if name not in pictures and not DENSER.match(name)]
    return pictures, others


def file_for(sets, wanted):
    """The picture's file in the densest of its sets up to `wanted`, else in its least dense."""
    below = [s for s in sets if s <= wanted]
    return sets[max(below) if below else min(sets)]


def pack(packager, assets, out, package, names):
    # file_packager reads "SOURCE@DESTINATION"; an '@' of a name is written '@@'.
    def escape(path):
        return str(path).replace("@", "@@")

    entries = [f"{escape(assets / name)}@{escape('/assets/' + name)}" for name in names]
    run = subprocess.run([sys.executable, packager, str(out / f"{package}.data"), "--preload", *entries,
                          f"--js-output={out / package}.js", "--no-node"], capture_output=True, text=True)
    if run.returncode != 0:  # its reminder to build the game with a file system is for others
        sys.stderr.write(run.stderr)
        raise SystemExit(f"pack_web_content: packing {package} failed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("packager")
    parser.add_argument("assets", type=Path)
    parser.add_argument("out", type=Path)
    args = parser.parse_args()
    assets, out = args.assets.resolve(), args.out
    out.mkdir(parents=True, exist_ok=True)
    pictures, others = sets_of_pictures(assets)
    pack(args.packager, assets, out, "quorvale-content", others)
    for wanted in range(1, DENSEST_SET + 1):
        chosen = [file_for(sets, wanted) for sets in pictures.values()]
        pack(args.packager, assets, out, f"quorvale-pictures-{wanted}x", chosen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
