#!/usr/bin/env python3
"""Checks that every source file includes only its own layer and the layers below it.

    platform/ -> lang/ -> app/ -> gui/ -> configurations/ comm/ image/ update/ options/
    -> app/window/ and cli/

A subsystem's logic (plain C++) may use another subsystem's logic, never Qt or gui/; its windows
may use gui/ too. Only app/window/ includes a window of a subsystem. cli/ uses logic only.
Tests, benchmarks, tools and fuzz targets may include anything.

Usage: check-layers.py [REPO]   Prints each offending include; exits 1 when there is one.
"""
import re
import sys
from pathlib import Path

SUBSYSTEMS = {"configurations", "comm", "image", "update", "options"}
RANK = {"platform": 0, "lang": 1, "app": 2, "gui": 3, **{s: 4 for s in SUBSYSTEMS}, "app/window": 5, "cli": 5}
CHECKED = ["platform", "lang", "app", "gui", *sorted(SUBSYSTEMS), "cli"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def layer_of(path: str):
    """The layer of a repository path such as "comm/UParGen.h", or None outside the layers."""
    if path.startswith("app/window/"):
        return "app/window"
    top = path.split("/", 1)[0]
    return top if top in RANK else None


def main() -> int:
    repo = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    sources = [p for top in CHECKED for p in (repo / top).rglob("*") if p.suffix in {".h", ".cpp"}]
    texts = {p.relative_to(repo).as_posix(): p.read_text(encoding="utf-8") for p in sources}
    # A subsystem's window files are those its CMakeLists.txt builds into ruz_gui (and their
    # headers); everything else there is its logic.
    windows = set()
    for top in SUBSYSTEMS:
        listing = (repo / top / "CMakeLists.txt").read_text(encoding="utf-8")
        for block in re.findall(r"target_sources\(\s*ruz_gui\b([^)]*)\)", listing):
            for source in block.split():
                stem = source.rsplit(".", 1)[0]
                windows |= {f"{top}/{stem}.cpp", f"{top}/{stem}.h"}

    faults = []
    for path, text in sorted(texts.items()):
        mine = layer_of(path)
        is_logic = mine in SUBSYSTEMS and path not in windows
        for line_no, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == "<":
                if (is_logic or mine in {"platform", "lang", "app", "cli"}) and re.match(r"Q[A-Za-z]*$", name):
                    # The lower layers and the CLI link no Qt; platform/ keeps its Qt pieces apart.
                    if mine != "platform" or not path.split("/")[-1].startswith("Qt"):
                        faults.append(f"{path}:{line_no}: {mine} must not include Qt (<{name}>)")
                continue
            theirs = layer_of(name)
            if theirs is None:
                continue
            if theirs != mine and (RANK[theirs] > RANK[mine] or (RANK[theirs] == RANK[mine] and mine not in SUBSYSTEMS)):
                faults.append(f"{path}:{line_no}: {mine} includes {name} from the layer above ({theirs})")
            elif theirs == "gui" and (is_logic or mine == "cli"):
                faults.append(f"{path}:{line_no}: logic includes the window toolkit ({name})")
            elif name in windows and theirs in SUBSYSTEMS and mine != "app/window" and (
                    is_logic or mine == "cli" or theirs != mine):
                faults.append(f"{path}:{line_no}: {mine} includes the window {name}")
    for fault in faults:
        print(fault)
    print(f"layers: {len(texts)} files checked, {len(faults)} includes against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
