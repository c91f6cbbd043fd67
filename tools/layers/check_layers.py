#!/usr/bin/env python3
"""Checks the real include graph against the layer table in layers.json.

Every include of every source and header of ours is resolved the way the compiler resolves it
(a quoted name: the including file's folder, then the include folders that compile_commands.json
gives; an angle-bracket name: those include folders), and the edge from the file's layer to the
included file's layer must be allowed. A quoted include that resolves nowhere is a fault, and so
is a build whose include folders lie outside this source tree (it belongs to another checkout,
and every include would pass unresolved). Qt
headers may appear only in views and the app. Views must not reach the wire even through
other headers: their objects' full dependency lists (ninja's record of the compiler's
dependency output) may not contain a real-time, wire-facing or protocol header. The folders
of one target must not include one another in a loop.

  check_layers.py --source DIR --build DIR        check; exit 1 and name every violation
  check_layers.py --source DIR --write-doc        rewrite the table in docs/architecture.md
  check_layers.py --source DIR --check-doc        fail when that table differs from layers.json
"""
import argparse
import fnmatch
import json
import os
import re
import shlex
import subprocess
import sys

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_RE = re.compile(r"^Q[A-Z]|^Qt[A-Za-z]*/|^Qt[A-Z]")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")
DOC_BEGIN = "<!-- layers table: generated from tools/layers/layers.json, do not edit -->"
DOC_END = "<!-- end of layers table -->"
SKIP_DIRS = {"build", ".git", "node_modules"}


def glob_match(path, pattern):
    # '**' spans folders, '*' stays inside one.
    regex = ""
    i = 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            regex += ".*"
            i += 2
        elif pattern[i] == "*":
            regex += "[^/]*"
            i += 1
        else:
            regex += re.escape(pattern[i])
            i += 1
    return re.fullmatch(regex, path) is not None


class Table:
    def __init__(self, data):
        self.layers = data["layers"]
        self.by_name = {layer["name"]: layer for layer in self.layers}
        self.tests_may_use = set(data.get("tests_may_use", []))
        self.no_qt = set(data.get("qt_may_not_appear_in", []))
        self.feature_api = data.get("features_reach_each_other_through")

    def layer_of(self, rel):
        for layer in self.layers:
            if any(glob_match(rel, p) for p in layer["paths"]):
                return layer["name"]
        return None

    def allowed(self, src_layer, rel_src, dst_layer):
        if src_layer == dst_layer:
            return True
        may = set(self.by_name[src_layer]["may_use"])
        if "*" in may:
            return True
        if is_test(rel_src):
            may |= self.tests_may_use
        # A feature's own parts (core, views, protocol) see one another as the table says.
        return dst_layer in may


def is_test(rel):
    parts = rel.split("/")
    return "tests" in parts or "testing" in parts


def feature_name(rel):
    parts = rel.split("/")
    return parts[1] if len(parts) > 1 and parts[0] == "features" else None


def our_files(source):
    for root, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith(".")]
        for f in files:
            if f.endswith(SOURCE_EXT):
                yield os.path.join(root, f)


def include_dirs(source, build):
    dirs = []
    path = os.path.join(build, "compile_commands.json")
    with open(path) as fh:
        commands = json.load(fh)
    for entry in commands:
        args = entry.get("arguments") or shlex.split(entry["command"])
        it = iter(range(len(args)))
        for i in it:
            a = args[i]
            d = None
            if a in ("-I", "-isystem", "-iquote") and i + 1 < len(args):
                d = args[i + 1]
            elif a.startswith("-I"):
                d = a[2:]
            if d:
                d = os.path.normpath(os.path.join(entry["directory"], d))
                if d.startswith(os.path.normpath(source) + os.sep) and d not in dirs:
                    dirs.append(d)
    return dirs


def resolve(name, including, dirs, quoted=True):
    if quoted:
        local = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(local):
            return [local]
    return [os.path.join(d, name) for d in dirs if os.path.isfile(os.path.join(d, name))]


def folder_of(rel):
    # The folder a file belongs to inside its target: include/<prefix>/<folder>/ or src/<folder>/.
    parts = rel.split("/")
    for anchor, depth in (("include", 2), ("src", 1)):
        if anchor in parts:
            i = parts.index(anchor)
            rest = parts[i + 1:]
            if len(rest) > depth:
                return "/".join(parts[:i]), rest[depth - 1]
    return None, None


def find_cycles(graph):
    cycles = []
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                cycles.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)
    return cycles


def view_deps_violations(source, build, table):
    """Views' objects may not depend, even through other headers, on the wire."""
    out = []
    try:
        deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                              text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return out, False
    forbidden = {"realtime", "wire", "feature_protocol", "stand_in"}
    current_views = False
    obj = None
    for line in deps.splitlines():
        if not line.startswith(" ") and line.strip():
            obj = line.split(":")[0]
            current_views = False
            continue
        path = line.strip()
        if not path:
            continue
        full = os.path.normpath(os.path.join(build, path))
        rel = os.path.relpath(full, source)
        if rel.startswith(".."):
            continue
        layer = table.layer_of(rel)
        if path.endswith((".cpp", ".cc")):
            current_views = bool(layer and table.by_name[layer].get("views")) and not is_test(rel)
            src = rel
            continue
        if current_views and layer in forbidden:
            out.append(f"{src}: reaches {rel} ({layer}) through its includes; views never see "
                       f"the wire (object {obj})")
    return out, True


def check(source, build, table):
    dirs = include_dirs(source, build)
    problems = []
    if not dirs:
        problems.append(f"{build}: no include folder of its compile commands lies under {source}; "
                        f"the build belongs to another checkout")
        return problems, True
    folder_graph = {}
    for path in our_files(source):
        rel = os.path.relpath(path, source)
        src_layer = table.layer_of(rel)
        if src_layer is None:
            continue
        with open(path, errors="replace") as fh:
            text = fh.read()
        for kind, name in INCLUDE_RE.findall(text):
            quoted = kind == '"'
            shown = f'"{name}"' if quoted else f"<{name}>"
            if not quoted and QT_RE.match(name):
                if src_layer in table.no_qt:
                    problems.append(f"{rel}: includes <{name}>, but layer {src_layer} never "
                                    f"includes Qt")
                continue
            hits = resolve(name, path, dirs, quoted)
            if not hits:
                if quoted:
                    problems.append(f"{rel}: includes {shown}, which resolves in none of the "
                                    f"include folders of the build")
                continue  # <...> outside our folders: a system or library header
            if len(set(hits)) > 1:
                problems.append(f"{rel}: {shown} is ambiguous: " +
                                ", ".join(os.path.relpath(h, source) for h in hits))
            dst = os.path.relpath(hits[0], source)
            dst_layer = table.layer_of(dst)
            if dst_layer is None:
                continue
            if not table.allowed(src_layer, rel, dst_layer):
                problems.append(f"{rel}: includes {shown} ({dst_layer}), which layer "
                                f"{src_layer} may not use")
            sf, df = feature_name(rel), feature_name(dst)
            if sf and df and sf != df and table.feature_api and \
                    not glob_match(dst, table.feature_api):
                problems.append(f"{rel}: includes {shown} of feature {df} outside the "
                                f"interface it declares ({table.feature_api})")
            st, sfold = folder_of(rel)
            dt, dfold = folder_of(dst)
            if st and st == dt and sfold != dfold and not is_test(rel):
                folder_graph.setdefault(st, {}).setdefault(sfold, set()).add(dfold)
    for target, graph in sorted(folder_graph.items()):
        for cycle in find_cycles(graph):
            problems.append(f"{target}: its folders include one another in a loop: " +
                            " -> ".join(cycle))
    view_problems, had_deps = view_deps_violations(source, build, table)
    problems += view_problems
    return problems, had_deps


def doc_table(table):
    rows = ["| layer | target | folder | what | may use | why |", "|---|---|---|---|---|---|"]
    for layer in table.layers:
        may = ", ".join(layer["may_use"]) if layer["may_use"] else "nothing else of ours"
        if "*" in layer["may_use"]:
            may = "everything"
        rows.append("| {} | {} | {} | {} | {} | {} |".format(
            layer["name"], layer["target"], ", ".join(layer["paths"]), layer["what"],
            may, layer["why"]))
    rows.append("")
    rows.append("Tests of a layer may also use: " + ", ".join(sorted(table.tests_may_use)) +
                ". Qt appears only in the views and the app. Features reach one another only "
                "through `" + table.feature_api + "`.")
    return "\n".join(rows)


def doc_split(text):
    if DOC_BEGIN not in text or DOC_END not in text:
        raise SystemExit("docs/architecture.md has no generated layers table markers")
    head, rest = text.split(DOC_BEGIN, 1)
    body, tail = rest.split(DOC_END, 1)
    return head, body, tail


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--build")
    ap.add_argument("--rules")
    ap.add_argument("--write-doc", action="store_true")
    ap.add_argument("--check-doc", action="store_true")
    args = ap.parse_args()
    source = os.path.abspath(args.source)
    rules = args.rules or os.path.join(source, "tools", "layers", "layers.json")
    with open(rules) as fh:
        table = Table(json.load(fh))
    doc = os.path.join(source, "docs", "architecture.md")
    if args.write_doc or args.check_doc:
        with open(doc) as fh:
            text = fh.read()
        head, body, tail = doc_split(text)
        wanted = "\n" + doc_table(table) + "\n"
        if args.write_doc:
            with open(doc, "w") as fh:
                fh.write(head + DOC_BEGIN + wanted + DOC_END + tail)
            return 0
        if body != wanted:
            print("docs/architecture.md's layers table differs from tools/layers/layers.json; "
                  "run tools/layers/check_layers.py --source . --write-doc")
            return 1
        if not args.build:
            return 0
    if not args.build:
        ap.error("--build is needed to check the include graph")
    problems, had_deps = check(source, os.path.abspath(args.build), table)
    for p in problems:
        print(p)
    if not had_deps:
        print("note: no ninja dependency records yet; views were checked on direct includes only")
    if problems:
        print(f"{len(problems)} layer violation(s)")
        return 1
    print("layers: the include graph keeps the table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
