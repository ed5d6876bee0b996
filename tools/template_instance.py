"""Writing a template's copy that states only what differs: a generator builds the
object it wants in full, as if it were written out, and instance() compares it with
the template's root and writes the copy with its overrides (fields by path and class,
objects switched on or off, objects added). What overrides cannot say (another tag or
pose inside the copy, a missing component or field, an object taken away) is an error
here, not a silent difference in the game."""

POSE = {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}


class Mismatch(Exception):
    pass


def instance(template, base, wanted):
    """The copy of `template` (whose root object is `base`) that builds `wanted`."""
    node = {"template": template}
    if wanted["name"] != base["name"]:
        node["name"] = wanted["name"]
    if wanted.get("active", True) != base.get("active", True):
        node["active"] = wanted.get("active", True)
    for key, default in POSE.items():
        if list(wanted.get(key, default)) != list(base.get(key, default)):
            node[key] = list(wanted.get(key, default))
    for key in ("tag", "layer"):
        if wanted.get(key) != base.get(key):
            raise Mismatch(f"{template}: a copy keeps the template's {key}")
    overrides = []
    _compare(template, "", base, wanted, overrides)
    if overrides:
        node["overrides"] = overrides
    return node


def _compare(template, path, base, wanted, out):
    where = f"{template}: '{path or '(root)'}'"
    if path:
        for key in ("tag", "layer", *POSE):
            if wanted.get(key) != base.get(key):
                raise Mismatch(f"{where}: {key} cannot be overridden inside a copy")
        if wanted.get("active", True) != base.get("active", True):
            out.append({"path": path, "active": wanted.get("active", True)})
    if ("template" in base or "template" in wanted) and base != wanted:
        raise Mismatch(f"{where}: a copy nested in the template is compared whole")
    _compare_components(where, path, base.get("components", []), wanted.get("components", []), out)

    base_children = base.get("children", [])
    wanted_children = wanted.get("children", [])
    names = [child.get("name") for child in base_children]
    if [child.get("name") for child in wanted_children[:len(base_children)]] != names:
        raise Mismatch(f"{where}: the template's children {names} come first, in their order")
    for old, new in zip(base_children, wanted_children):
        _compare(template, f"{path}/{old['name']}" if path else old["name"], old, new, out)
    if len(wanted_children) > len(base_children):
        out.append({"path": path, "children": wanted_children[len(base_children):]})


def _compare_components(where, path, base, wanted, out):
    classes = [component["class"] for component in base]
    if [component["class"] for component in wanted] != classes:
        raise Mismatch(f"{where}: components {classes} cannot become "
                       f"{[component['class'] for component in wanted]}")
    for index, (old, new) in enumerate(zip(base, wanted)):
        old_fields, new_fields = old.get("fields", {}), new.get("fields", {})
        gone = sorted(set(old_fields) - set(new_fields))
        if gone:
            raise Mismatch(f"{where}: {old['class']} cannot lose the fields {gone}")
        override = {"path": path, "class": old["class"]}
        changed = {key: value for key, value in new_fields.items() if old_fields.get(key, Mismatch) != value}
        if changed:
            override["fields"] = changed
        if new.get("enabled", True) != old.get("enabled", True):
            override["enabled"] = new.get("enabled", True)
        if len(override) > 2:
            if classes.index(old["class"]) != index:
                raise Mismatch(f"{where}: only the first {old['class']} can be overridden")
            out.append(override)
