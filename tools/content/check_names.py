#!/usr/bin/env python3
"""Checks that every content name the game's code uses exists.

Scans the C and C++ sources under src/ and tools/ (tools/content excluded) for
string literals that end in .png, .jpg, .plist, .fnt, .ogg, .csb, .json or
.tmx, and resolves each through the search paths: assets/res first, then
assets/game_ui. Names without a folder may also be frames of the element atlas
(map/elements/elements_re.plist); a literal on a line that asks for a sprite
frame (see FRAME_CALLS) must be such a frame. printf-style names such as
"ui/combo%d.png" are expanded from name_ranges.tsv; names made at run time that
are not content are listed, with a reason, in name_allow.txt. Exit status 1 and
one line per problem when anything does not resolve. Limits: it reads literals,
not the values the code computes, and layout names are resolved with the
suffixes in LAYOUT_FILES.
"""

import argparse
import fnmatch
import os
import re
import sys

EXTENSIONS = (".png", ".jpg", ".plist", ".fnt", ".ogg", ".csb", ".json", ".tmx")
SOURCES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inl")
ROOTS = ("res", "game_ui")
ATLAS = "map/elements/elements_re.plist"
# A literal on a line with one of these calls is a sprite-frame request.
FRAME_CALLS = re.compile(r"SpriteFrame|spriteFrame|FrameName|frameName|setFrame\b|getFrame\b")
# Layouts are named ".csb" by the code; the loader reads our JSON file of that name or beside it.
LAYOUT_FILES = ("{name}", "{name}.json", "{stem}.json")
CONVERSION = re.compile(r"%0?\d*[diu]")
HERE = os.path.dirname(os.path.abspath(__file__))


def literals(text):
    """Yields (line, value) for every string literal outside comments; adjacent literals join."""
    i, n, line = 0, len(text), 1
    pending, pending_line = None, 0
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
        elif c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isdigit():
            i += 1  # digit separator, as in 1'000
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c == '"' or (c == "R" and text.startswith('R"', i) and not _ident(text, i - 1)):
            start_line = line
            if c == "R":
                m = re.match(r'R"([^(\s]*)\(', text[i:])
                close = ")" + m.group(1) + '"'
                body_start = i + m.end()
                j = text.find(close, body_start)
                j = n if j < 0 else j
                value = text[body_start:j]
                line += text.count("\n", i, j)
                i = j + len(close)
            else:
                j, parts = i + 1, []
                while j < n and text[j] != '"' and text[j] != "\n":
                    if text[j] == "\\" and j + 1 < n:
                        parts.append(text[j:j + 2])
                        j += 2
                    else:
                        parts.append(text[j])
                        j += 1
                value = "".join(parts)
                i = j + 1
            if pending is None:
                pending, pending_line = value, start_line
            else:
                pending += value
            continue
        elif c.isspace():
            i += 1
            continue
        else:
            i += 1
        if pending is not None and c not in " \t\r\n":
            yield pending_line, pending
            pending = None
    if pending is not None:
        yield pending_line, pending


def _ident(text, k):
    return k >= 0 and (text[k].isalnum() or text[k] == "_")


def load_table(path, columns):
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path) as f:
        for raw in f:
            s = raw.split("#", 1)[0].strip()
            if s:
                parts = s.split("\t") if "\t" in s else s.split()
                if len(parts) != columns:
                    raise SystemExit(f"{path}: expected {columns} columns: {raw.rstrip()}")
                rows.append(parts)
    return rows


def atlas_frames(assets):
    for root in ROOTS:
        p = os.path.join(assets, root, ATLAS)
        if os.path.exists(p):
            with open(p) as f:
                text = f.read()
            frames = text.split("<key>frames</key>", 1)[-1].split("<key>metadata</key>", 1)[0]
            return set(re.findall(r"^\s*<key>([^<]+)</key>\s*\n\s*<dict>", frames, re.M))
    return set()


class Checker:
    def __init__(self, assets, ranges, allow):
        self.assets = assets
        self.ranges = {p: (int(a), int(b)) for p, a, b in ranges}
        self.allow = [a[0] for a in allow]
        self.frames = atlas_frames(assets)

    def _file(self, name):
        candidates = [name]
        if name.endswith(".csb"):
            candidates = [t.format(name=name, stem=name[:-4]) for t in LAYOUT_FILES]
        return any(os.path.isfile(os.path.join(self.assets, r, c)) for r in ROOTS for c in candidates)

    def resolve(self, name, wants_frame):
        """None when the name is fine, else the reason it is not."""
        if any(fnmatch.fnmatchcase(name, a) for a in self.allow):
            return None
        if wants_frame:
            return None if name in self.frames else f"not a frame of {ATLAS}"
        if self._file(name) or ("/" not in name and name in self.frames):
            return None
        return "not found under assets/res or assets/game_ui" + ("" if "/" in name else f" nor in {ATLAS}")

    def check(self, literal, wants_frame):
        """Yields a problem text per name the literal stands for that does not resolve."""
        convs = CONVERSION.findall(literal)
        if "%" in literal and not convs or len(convs) > 1:
            yield f'"{literal}": unsupported format; name a single %d'
            return
        if not convs:
            reason = self.resolve(literal, wants_frame)
            if reason:
                yield f'"{literal}" {reason}'
            return
        if literal not in self.ranges:
            yield f'"{literal}": no range for this pattern in name_ranges.tsv'
            return
        first, last = self.ranges[literal]
        conv = convs[0]
        for k in range(first, last + 1):
            name = literal.replace(conv, conv % k, 1)
            reason = self.resolve(name, wants_frame)
            if reason:
                yield f'"{literal}" with {k}: "{name}" {reason}'


def source_files(root, scan):
    skip = os.path.normpath(os.path.join(root, "tools", "content"))
    for d in scan:
        base = os.path.join(root, d)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(x for x in dirnames if os.path.normpath(os.path.join(dirpath, x)) != skip)
            for fn in sorted(filenames):
                if fn.endswith(SOURCES):
                    yield os.path.join(dirpath, fn)


def run(root, assets, scan, ranges_path, allow_path, out=sys.stdout):
    checker = Checker(assets, load_table(ranges_path, 3), load_table(allow_path, 1))
    problems, names = [], 0
    for path in source_files(root, scan):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        lines = text.split("\n")
        for line, value in literals(text):
            if not value.endswith(EXTENSIONS):
                continue
            names += 1
            wants_frame = bool(FRAME_CALLS.search(lines[line - 1]))
            rel = os.path.relpath(path, root)
            problems += [f"{rel}:{line}: {p}" for p in checker.check(value, wants_frame)]
    for p in problems:
        print(p, file=out)
    print(f"content names: {names} literals checked, {len(problems)} problems", file=out)
    return not problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)), help="checkout to scan")
    ap.add_argument("--assets", help="assets folder (default ROOT/assets)")
    ap.add_argument("--scan", nargs="*", default=["src", "tools"], help="folders under ROOT to scan")
    ap.add_argument("--ranges", default=os.path.join(HERE, "name_ranges.tsv"))
    ap.add_argument("--allow", default=os.path.join(HERE, "name_allow.txt"))
    a = ap.parse_args(argv)
    ok = run(a.root, a.assets or os.path.join(a.root, "assets"), a.scan, a.ranges, a.allow)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
