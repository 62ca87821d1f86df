#!/usr/bin/env python3
"""The largest classes of the tree: for each class declared in a header, the
lines of its header and of every source file that defines one of its members
(`CName::`), and its member functions (declared or defined in the class, as
ctags reads them). Prints the largest first.

    python3 scripts/class-sizes.py [ROOT] [--top N]
"""
import json
import os
import shutil
import subprocess
import sys
from collections import defaultdict

FOLDERS = ("editor", "common", "optimiser", "banner", "tools")


def sources(root):
    for folder in FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(base, name)


def main():
    args = sys.argv[1:]
    top = 5
    if "--top" in args:
        i = args.index("--top")
        top = int(args[i + 1])
        del args[i:i + 2]
    root = args[0] if args else "."
    files = sorted(sources(root))
    headers = [f for f in files if f.endswith(".h")]
    out = subprocess.run(
        [shutil.which("ctags-universal") or "ctags", "-f", "-", "--output-format=json", "--language-force=C++",
         "--c++-kinds=+p", "--fields=+sK"] + files,
        check=True, capture_output=True, text=True).stdout
    declared = {}
    methods = defaultdict(set)
    defined_in = defaultdict(set)
    for line in out.splitlines():
        tag = json.loads(line)
        kind, path = tag.get("kind"), tag["path"]
        if path.endswith(".h"):
            if kind == "class" and "scope" not in tag:
                declared.setdefault(tag["name"], path)
            elif kind in ("prototype", "function") and tag.get("scopeKind") == "class":
                methods[tag["scope"]].add((tag["name"], tag.get("line", 0)))
        elif kind == "function" and tag.get("scopeKind") == "class":
            defined_in[tag["scope"]].add(path)
    lines = {}
    for f in files:
        with open(f, encoding="utf-8", errors="replace") as handle:
            lines[f] = handle.read().count("\n")
    rows = []
    for name, header in declared.items():
        if name not in methods:
            continue
        own = {header} | defined_in[name]
        rows.append((sum(lines[f] for f in own), len(own), len(methods[name]), name))
    rows.sort(reverse=True)
    print(f"{'class':<24} {'lines':>6} {'files':>5} {'methods':>7}")
    for total, count, nmethods, name in rows[:top]:
        print(f"{name:<24} {total:>6} {count:>5} {nmethods:>7}")


if __name__ == "__main__":
    main()
