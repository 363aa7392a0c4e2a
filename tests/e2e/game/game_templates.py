"""The game's templates and messages as the resource sources hold them (assets/tolka/*.yaml), so that
the end-to-end test takes its places and expected texts from the same source as TOLKA.RSR."""
import json
import os
import re

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "tolka")


def _lines(name):
    with open(os.path.join(ASSETS, name), encoding="utf-8") as f:
        return f.read().splitlines()


def item_rects(ditl_id, source):
    """Item number -> rect (top, left, bottom, right) of one DITL."""
    return {k: rect for k, (rect, _) in _items(ditl_id, source).items()}


def item_text(ditl_id, item, source):
    """The text an item of a DITL starts with."""
    return _items(ditl_id, source)[item][1]


def _items(ditl_id, source):
    items, inside = {}, False
    for line in _lines(source):
        if re.match(r"\s*- (type: |\{type: )", line):
            inside = False
        m = re.match(r"\s*id: (\d+)\s*$", line)
        if m:
            inside = int(m.group(1)) == ditl_id
            continue
        if inside:
            r = re.search(r"rect: \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\]", line)
            if r:
                t = re.search(r'text: ("(?:[^"\\]|\\.)*")', line)
                items[len(items) + 1] = (tuple(int(v) for v in r.groups()), json.loads(t.group(1)) if t else None)
    if not items:
        raise ValueError("no DITL %d in %s" % (ditl_id, source))
    return items


def template_size(kind, template_id, source):
    """(width, height) of a DLOG or ALRT from its bounds."""
    for line in _lines(source):
        m = re.search(r"\{type: %s, id: %d, bounds: \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\]" % (kind, template_id), line)
        if m:
            top, left, bottom, right = (int(v) for v in m.groups())
            return (right - left, bottom - top)
    raise ValueError("no %s %d in %s" % (kind, template_id, source))


def messages(list_id):
    """Message number -> text of one STR# list of the game's messages."""
    out, inside = {}, False
    for line in _lines("strings.yaml"):
        m = re.match(r"\s*id: (\d+)\s*$", line)
        if m:
            inside = int(m.group(1)) == list_id
            continue
        s = re.match(r'\s*- ("(?:[^"\\]|\\.)*")', line) if inside else None
        if s:
            out[len(out) + 1] = json.loads(s.group(1))
    if not out:
        raise ValueError("no STR# %d in strings.yaml" % list_id)
    return out
