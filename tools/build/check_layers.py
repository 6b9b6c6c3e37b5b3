#!/usr/bin/env python3
"""Checks that the build's targets include each other one way only.

Reads the compile database of a build (compile_commands.json), takes every
source file of every library and program (tests aside), follows its
#include "..." lines through every header it reaches, and credits each header
that has a source file of the same name to that file's target. That gives
the include graph between targets, which must have no cycle, and in which
the engine's targets reach no target of the game. The headers of linked
third-party libraries may only be reached from the targets that link them:
SDL from the SDL backend alone, so nothing headless can come to need it.

    tools/build/check_layers.py BUILD_DIR [--graph]

--graph prints the graph, one "target -> target" line per edge.
"""
import argparse
import json
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# Third-party headers by the start of their include name, and the targets
# that may reach them (the ones that link the library).
THIRD_PARTY = {
    "SDL": {"qv_sdl"},
    "tinyxml2.h": {"qv_formats"},
    "zlib.h": {"qv_formats"},
    "zstd.h": {"qv_formats"},
    "png.h": {"qv_formats"},
    "jpeglib.h": {"qv_formats"},
    "jni.h": {"qv_jni_host"},
    "curl/": {"qv_net"},
    # The browser build: what the page does differently is the engine's (platform/web/), but for
    # the program's answer to the browser test on where it shows things (app/web_lookup.cpp).
    "emscripten": {"qv_engine", "quorvale"},
}
ENGINE = {"qv_base", "qv_formats", "qv_engine", "qv_net", "qv_sdl"}


def target_of(entry):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["output"] if "output" in entry else entry["command"])
    return match.group(1) if match else None


def includes(path, cache):
    if path not in cache:
        text = path.read_text(errors="replace")
        cache[path] = INCLUDE.findall(text)
    return cache[path]


def resolve(name, including, roots):
    for folder in [including.parent, *roots]:
        candidate = (folder / name).resolve()
        if candidate.is_file():
            return candidate
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--graph", action="store_true")
    args = parser.parse_args()
    build = Path(args.build)
    entries = json.loads((build / "compile_commands.json").read_text())
    source_root = Path(__file__).resolve().parents[2]
    roots = [source_root / "src", source_root / "tools" / "qvtool"]

    sources = {}  # source file -> target
    for entry in entries:
        target = target_of(entry)
        path = Path(entry["directory"], entry["file"]).resolve()
        if target and source_root in path.parents and "tests" not in path.relative_to(source_root).parts[:1]:
            sources[path] = target
    owner = {path.with_suffix(".h"): target for path, target in sources.items()}

    cache, edges, problems = {}, set(), []
    for source, target in sorted(sources.items()):
        seen, stack = set(), [source]
        while stack:
            current = stack.pop()
            for kind, name in includes(current, cache):
                if kind == "<":
                    for prefix, allowed in THIRD_PARTY.items():
                        if name.startswith(prefix) and target not in allowed:
                            problems.append(f"{source.relative_to(source_root)} ({target}) reaches <{name}> "
                                            f"through {current.relative_to(source_root)}")
                    continue
                header = resolve(name, current, roots)
                if header is None or header in seen:
                    continue
                seen.add(header)
                stack.append(header)
                if header in owner and owner[header] != target:
                    edges.add((target, owner[header]))

    graph = {}
    for frm, to in edges:
        graph.setdefault(frm, set()).add(to)

    def cycle_from(node, path, done):
        if node in path:
            return path[path.index(node):] + [node]
        if node in done:
            return None
        done.add(node)
        for nxt in sorted(graph.get(node, ())):
            found = cycle_from(nxt, path + [node], done)
            if found:
                return found
        return None

    problems += [f"the engine's {frm} reaches the game's {to}" for frm, to in sorted(edges)
                 if frm in ENGINE and to not in ENGINE]
    done = set()
    for node in sorted(graph):
        found = cycle_from(node, [], done)
        if found:
            problems.append("cycle: " + " -> ".join(found))
            break

    if args.graph:
        for frm, to in sorted(edges):
            print(f"{frm} -> {to}")
    for problem in problems:
        print("check_layers: " + problem, file=sys.stderr)
    if not problems:
        print(f"check_layers: {len(sources)} files in {len(set(sources.values()))} targets, "
              f"{len(edges)} include edges between targets, no cycle")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
