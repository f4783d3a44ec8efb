#!/usr/bin/env python3
"""Checks that every #include of the sources points down the layers.

    python3 tools/layers/check_includes.py [SRC_FOLDER]

The layers, lowest first: platform, core, settings beside astro, archive
beside exchange, draw, ui/print beside ui/archive (the print and archive
plugins' interfaces), ui/common beside ui/sound (the sound plugin's
interface), ui/dialogs, ui/main, app. Inside core: common, agenda, window, editing. A source may
include the headers of its own layer and of the layers below it, never of a
layer above it or beside it. Nor may two files (a header and its source)
include each other, however many files lie between. Each include that breaks
a rule is printed as "file:line: #include ... (why)"; the exit code is 1 when
there is any, 0 otherwise.
"""

import os
import re
import sys

# (rank, name): a module may include a lower rank; the same rank is a module
# beside it unless it is the module itself.
LAYERS = {
    'platform': 0,
    'core': 1,
    'settings': 2,
    'astro': 2,
    'archive': 3,
    'exchange': 3,
    'draw': 4,
    'ui/print': 5,
    'ui/archive': 5,
    'ui/common': 6,
    'ui/sound': 6,
    'ui/dialogs': 7,
    'ui/main': 8,
    'app': 9,
}
CORE_LAYERS = {'common': 0, 'agenda': 1, 'window': 2, 'editing': 3}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to src/ ("core/agenda/agenda_rec.h"), as
    (module, core sub-layer or None); None outside every layer."""
    parts = path.split('/')
    for depth in (2, 1):
        module = '/'.join(parts[:depth])
        if module in LAYERS and len(parts) > depth:
            sub = None
            if module == 'core' and len(parts) > 2:
                sub = parts[1]
            return module, sub
    return None


def allowed(source, target):
    (smod, ssub), (tmod, tsub) = source, target
    if smod == tmod:
        if smod != 'core' or ssub == tsub:
            return True
        return CORE_LAYERS.get(tsub, 99) < CORE_LAYERS.get(ssub, -1)
    return LAYERS[tmod] < LAYERS[smod]


def describe(layer):
    module, sub = layer
    return module + ('/' + sub if sub else '')


def includes(src):
    """Every quoted include of the sources: (path, line number, included,
    path relative to src)."""
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        found.append((path, number, m.group(1), rel))
    return found


def layer_faults(found):
    faults = []
    for path, number, included, rel in found:
        source, target = layer_of(rel), layer_of(included)
        if source is None or target is None or allowed(source, target):
            continue
        faults.append('%s:%d: #include "%s" (%s includes %s)' % (
            os.path.relpath(path), number, included, describe(source), describe(target)))
    return faults


def loop_faults(src, found):
    """The includes that lie on a loop of files: a file is its header and its
    source together ("ui/main/agenda_list_view")."""
    unit = lambda rel: rel.rsplit('.', 1)[0]
    edges = {}
    for _, _, included, rel in found:
        if included.endswith('.h') and os.path.exists(os.path.join(src, included)) and unit(included) != unit(rel):
            edges.setdefault(unit(rel), set()).add(unit(included))
    # Tarjan's strongly connected components, without recursion.
    index, low, on_stack, stack, groups = {}, {}, set(), [], {}
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    group = sorted(members)
                    for member in members:
                        groups[member] = group
    faults = []
    for path, number, included, rel in found:
        source, target = unit(rel), unit(included)
        if source != target and source in groups and groups.get(target) is groups[source]:
            faults.append('%s:%d: #include "%s" (a loop of files: %s)' % (
                os.path.relpath(path), number, included, ' <-> '.join(groups[source])))
    return faults


def check(src):
    found = includes(src)
    return sorted(layer_faults(found) + loop_faults(src, found))


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src')
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print('%d include(s) break the layers' % len(faults))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
