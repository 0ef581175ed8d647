"""Writes scene data as JSON that reads well in a diff.

Every scene object opens with its id and name, every component with its type, so the line a hunk
starts near names what it belongs to. What fits on one line stays on one line (a component with a
few fields, a colour, a position); what does not puts each field on a line of its own. A changed
field is then one changed line, and the files stay stable from run to run.

    write(out_root, "scenes/menu.json", data)
"""
import json
import os

WIDTH = 120
HEAD = ("id", "name", "type")  # the keys that say what an object or component is, first
TAIL = ("components", "children")  # an object's parts, after its own placement


def _scalar(v):
    return json.dumps(v, ensure_ascii=False)


def _ordered(d):
    keys = [k for k in HEAD if k in d] + [k for k in d if k not in HEAD and k not in TAIL]
    keys += [k for k in TAIL if k in d]
    return [(k, d[k]) for k in keys]


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(f"{_scalar(k)}: {_inline(x)}" for k, x in _ordered(v)) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    return _scalar(v)


def _is_object(v):
    """A scene object (it has components or children) always gets lines of its own."""
    return isinstance(v, dict) and ("components" in v or "children" in v)


def _holds_object(v):
    if _is_object(v):
        return True
    items = v.values() if isinstance(v, dict) else v if isinstance(v, list) else ()
    return any(_holds_object(x) for x in items)


def _emit(v, indent, lead):
    """`v` as text whose first line starts after `lead` characters and whose further lines are
    indented by `indent`."""
    one = _inline(v)
    if lead + len(one) <= WIDTH and not (_is_object(v) or (isinstance(v, list) and _holds_object(v))):
        return one
    pad = " " * (indent + 1)
    if isinstance(v, dict):
        pairs = _ordered(v)
        # The naming keys share the opening line; each other field has a line of its own.
        head = [(k, x) for k, x in pairs if k in HEAD and not isinstance(x, (dict, list))]
        rest = pairs[len(head):]
        parts = [", ".join(f"{_scalar(k)}: {_scalar(x)}" for k, x in head)] if head else []
        for k, x in rest:
            key = f"{_scalar(k)}: "
            parts.append(key + _emit(x, indent + 1, indent + 1 + len(key)))
        if not parts:
            return "{}"
        return "{" + (",\n" + pad).join(parts) + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        return "[\n" + pad + (",\n" + pad).join(_emit(x, indent + 1, indent + 1) for x in v) + "]"
    return one


def dumps(data):
    return _emit(data, 0, 0) + "\n"


def write_text(out_root, rel, text):
    path = os.path.join(out_root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write(out_root, rel, data):
    write_text(out_root, rel, dumps(data))
