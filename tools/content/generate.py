"""Makes every picture, atlas, font, particle file and sound of Quorvale.

Run it through `tools/content/generate` (see docs/content.md). It replaces the
files listed in manifest.tsv under assets/res and assets/game_ui (other content
there is not touched), checks that it wrote exactly that list, and draws review
pictures into out/. Running it twice gives identical files.

Every picture maker runs once per set (1, 2 and 3 pixels per design unit, see
qvart/output.py); sounds are made once.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from qvart import (atlas, board, canvas, effect_art, fonts, friends, gems, guide_layouts, hud_art,  # noqa: E402
                   map_layouts, mapart, menu_art, menu_layouts, music, obstacles, particles, round_dialog_layouts,
                   round_layouts, sheet, social_art, social_layouts, sounds, store_art, store_layouts, ui_kit,
                   ui_pictures, voice)
from qvart.output import SETS, Output, variant  # noqa: E402

ATLAS = "map/elements/elements_re"


def make_atlas(out):
    frames = {}
    frames.update(gems.frames())
    frames.update(obstacles.frames())
    png, rects = atlas.pack(frames)
    out.png(ATLAS + ".png", png, keep=False)
    out.text(ATLAS + ".plist", atlas.plist_text(rects, os.path.basename(ATLAS) + ".png", png))
    if canvas.scale() == 1:
        out.frames.update(frames)
    # the lock is also loaded as a loose picture file
    out.png("game_cell_state_lock.png", frames["game_cell_state_lock.png"])


def manifest():
    """(name, root, kind) of every row of manifest.tsv."""
    rows = set()
    with open(os.path.join(HERE, "manifest.tsv")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, root, kind, _ = line.rstrip("\n").split("\t")
            rows.add((name, root, kind))
    return rows


def remove_generated(assets):
    """Deletes the files this generator made last time (every set of a picture); other content in
    assets/ (levels, guides, layouts) is left alone."""
    for name, root, kind in manifest():
        for k in SETS:
            path = os.path.join(assets, root, variant(name, k))
            if kind == "file" and os.path.isfile(path):
                os.remove(path)


def check_manifest(out):
    """The manifest lists every file and frame; a difference either way is an error."""
    want = manifest()
    have = {(n, r, "file") for n, r in out.files.items()} | {(n, "res", "frame") for n in out.frames}
    problems = [f"missing: {n} ({r}, {k})" for n, r, k in sorted(want - have)]
    problems += [f"not in manifest.tsv: {n} ({r}, {k})" for n, r, k in sorted(have - want)]
    for p in problems:
        print("generate:", p, file=sys.stderr)
    return not problems


def label_maker(out, face):
    """Lays out text in a generated bitmap font, for the review pictures."""
    with open(out.path(face + ".fnt")) as f:
        fnt = f.read()
    page = out.pictures[face + ".png"]
    return lambda text, scale=1.0: fonts.render(fnt, page, text, scale)


def make_pictures(out):
    """Every picture, sheet, font and particle file: run once for each set."""
    make_atlas(out)
    board.make(out)
    fonts.make(out)
    ui_pictures.make(out)
    friends.make(out)
    ui_kit.make(out)
    mapart.make(out, os.path.join(HERE, "map_levels.json"))
    menu_art.make(out)
    menu_layouts.make(out)
    hud_art.make(out)
    round_layouts.make(out)
    round_dialog_layouts.make(out)
    map_layouts.make(out)
    guide_layouts.make(out)
    social_art.make(out)
    social_layouts.make(out)
    store_art.make(out)
    store_layouts.make(out)
    particles.make(out)
    effect_art.make(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--review", default=os.path.join(ROOT, "out"))
    args = ap.parse_args()
    remove_generated(args.assets)
    out = Output(args.assets)
    for k in SETS:
        with canvas.pixels_per_unit(k):
            make_pictures(out)
    sounds.make(out)
    voice.make(out)
    music.make(out)
    os.makedirs(args.review, exist_ok=True)
    small, large = label_maker(out, "number/number2"), label_maker(out, "number/moves")
    board_review = os.path.join(args.review, "mock_board.png")
    sheet.mock_board(out.pictures, out.frames, board_review, small, large)
    sheet.mock_screens(out.pictures, out.frames, board_review, os.path.join(args.review, "mock_screens.png"),
                       small, large)
    sheet.particle_preview(out.pictures, particles.FILES, os.path.join(args.review, "particles.png"))
    everything = dict(out.pictures)
    everything.update({"[atlas] " + k: v for k, v in out.frames.items()})
    everything.update({"[effects] " + k: v for k, v in effect_art.sheet_pictures().items()})
    sheet.contact_sheet(everything, os.path.join(args.review, "contact_sheet.png"))
    if not check_manifest(out):
        sys.exit(1)
    with open(os.path.join(HERE, "single_set.txt"), "w") as f:
        f.write("# Pictures of one colour throughout, written at 1x only (the game shows them at every density).\n"
                "# Written by tools/content/generate; read by check_sets.py.\n")
        f.writelines(name + "\n" for name in sorted(out.single_set))
    print(f"generate: wrote {len(out.files)} files and {len(out.frames)} atlas frames; review pictures in {args.review}")
    print("generate: bytes per set: " + ", ".join(f"{k}x {out.set_bytes[k]}" for k in SETS) +
          " (texts and sounds count to 1x)")


if __name__ == "__main__":
    main()
