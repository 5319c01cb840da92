#!/usr/bin/env python3
"""Checks the include graph of the sources: the folders of src/ include each other without a
circle, no header includes itself through others, and nothing under libs/ includes from src/.
Prints each circle found and exits 1."""
import os
import re
import sys

root = os.path.abspath(sys.argv[1])
include_dirs = [os.path.join(root, d) for d in ("src/core", "src/gui", "src")]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(top):
    for folder, _, names in os.walk(os.path.join(root, top)):
        for name in names:
            if name.endswith((".h", ".cpp", ".c")):
                yield os.path.normpath(os.path.join(folder, name))


def resolve(name, source, files):
    for base in [os.path.dirname(source)] + include_dirs:
        path = os.path.normpath(os.path.join(base, name))
        if path in files:
            return path
    return None


def circles(edges):
    """The strongly connected parts with more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


src_files = set(sources("src"))
files_edges, folder_edges = {}, {}
for path in src_files:
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for name in include.findall(text):
        target = resolve(name, path, src_files)
        if not target or target == path:
            continue
        files_edges.setdefault(path, set()).add(target)
        a, b = os.path.dirname(path), os.path.dirname(target)
        if a != b:
            folder_edges.setdefault(a, set()).add(b)

problems = []
for part in circles(folder_edges):
    problems.append("folders include each other: " + ", ".join(os.path.relpath(p, root) for p in part))
for part in circles(files_edges):
    problems.append("files include each other: " + ", ".join(os.path.relpath(p, root) for p in part))
for path in sources("libs"):
    with open(path, encoding="utf-8", errors="replace") as f:
        for name in include.findall(f.read()):
            if resolve(name, path, src_files) or name.startswith("src/"):
                problems.append(f"{os.path.relpath(path, root)} includes {name} from src/")

# No widget below the window's library: the core and the programs without a window use QtCore.
widgets = re.compile(r'^\s*#\s*include\s+<(QtWidgets/|QtGui/|Q(Widget|Application|Dialog|MainWindow|'
                     r'AbstractItemView|TableView|TreeView|Label|PushButton|ComboBox|LineEdit|'
                     r'SpinBox|DoubleSpinBox|Menu|Action|Painter|Pixmap|Image|Color)\b)', re.M)
for top in ("src/core", "tools/cli", "tools/devsim"):
    for path in sources(top):
        with open(path, encoding="utf-8", errors="replace") as f:
            for m in widgets.finditer(f.read()):
                problems.append(f"{os.path.relpath(path, root)} includes <{m.group(1)}...>, a widget or GUI header")
# The worker registry is named where everything is put together: in the window only by its main
# form, which hands it to the rest.
for path in sources("src/gui"):
    if os.path.relpath(path, root) in ("src/gui/app/mainform.cpp",):
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        if "TMBThreads::Instance()" in f.read():
            problems.append(f"{os.path.relpath(path, root)} names the worker registry")

print("\n".join(problems) or "the include graph has no circle")
sys.exit(1 if problems else 0)
