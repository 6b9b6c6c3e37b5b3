#!/usr/bin/env python3
"""Packs the game's content for the browser build into Emscripten packages.

A page downloads what its screen shows, not every picture three times over:
quorvale-content holds the whole content at 1x (levels, layouts, sounds,
fonts and every picture's 1x file, which every screen may fall back on),
and quorvale-pictures-2x adds the 2x file of every picture that has one.
The page loads the content, and the 2x pictures where its screen is dense
enough for them (src/platform/web/index.html); the engine takes a picture
from the set it wants or the densest one below it that the page has
(platform/io/picture_sets.h). No page downloads the 3x set: with it a 3x
screen's page came to 18 MB compressed, past the 15 MB a player should have
to wait for, so 3x screens show the 2x pictures enlarged. Each package is a
.data file with the .js that unpacks it under /assets before the game starts.

    tools/build/pack_web_content.py FILE_PACKAGER ASSETS_DIR OUT_DIR
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

DENSER = re.compile(r"^(?P<stem>.*)@(?P<set>[23])x(?P<ext>\.[^./]+)$")
# The densest set a page downloads (see above).
DENSEST_SET = 2


def packages(assets):
    """The files of each package, by its name, as paths under `assets`."""
    files = sorted(p.relative_to(assets).as_posix() for p in assets.rglob("*") if p.is_file())
    denser = {}  # each picture's denser files by its 1x name: {set: file}
    for name in files:
        match = DENSER.match(name)
        if match:
            denser.setdefault(match["stem"] + match["ext"], {})[int(match["set"])] = name
    chosen = {"quorvale-content": [name for name in files if not DENSER.match(name)]}
    for wanted in range(2, DENSEST_SET + 1):  # the files a page asking for `wanted` finds
        chosen[f"quorvale-pictures-{wanted}x"] = sorted(
            sets[max(s for s in sets if s <= wanted)] for sets in denser.values() if min(sets) <= wanted)
    return chosen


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
    for old in out.glob("quorvale-*"):  # a package no longer made must not be copied to a page
        old.unlink()
    for package, names in packages(assets).items():
        pack(args.packager, assets, out, package, names)
    return 0


if __name__ == "__main__":
    sys.exit(main())
