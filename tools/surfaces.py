"""Gives the generated scenes' surfaces their textures (content/textures/surfaces,
drawn by tools/make_textures.py): each rule names the file, the objects by name
and the texture with the metres one repeat covers, box-mapped so that no face
stretches it. A mesh that already has a texture, or glows, keeps its own look.
scene_kit.write() passes every file it writes through dress()."""
import re

FOLDER = "surfaces/"

# (file pattern, object name pattern, texture, metres a repeat)
RULES = [
    (r"scenes/Intro", r"Road", "asphalt", 3.0),
    (r"scenes/Intro", r"Sidewalk(East|West)|StallFloor", "paving", 1.2),
    (r"scenes/Intro", r"HallFloor|HallStairs", "tiles", 0.8),
    (r"scenes/Intro", r"(Building(North|South|Back|OverHall)|House(East|West)(North|Middle|South)|FrontWall(North|South)"
                      r"|Wall(North|South))", "brick", 0.8),
    (r"scenes/Intro", r"Underground|Lawn.*|Verge.*", "grass", 2.0),
    (r"scenes/PlayerRoom", r"Floor", "wood", 1.2),
    (r"scenes/PlayerRoom", r"Hallway", "tiles", 0.8),
    (r"scenes/PlayerRoom", r"Wall(East|West|North|SouthLeft|SouthRight)", "wallpaper", 1.0),
    (r"scenes/PlayerRoom", r"HallwayWall(East|West)|HallwayEnd", "plaster", 1.5),
    (r"scenes/PlayerRoom", r"Ceiling|HallwayCeiling", "plaster", 2.0),
    (r"scenes/PlayerRoom", r"Rug", "carpet", 0.8),
    (r"scenes/PlayerRoom", r"Bed|Sheet|Pillow", "fabric", 0.6),
    (r"scenes/PlayerRoom", r"TableTop|Wardrobe|WardrobeDoors|Sideboard|ShoeRack|Chair|ChairBack", "grain", 1.0),
    (r"scenes/RiloRoom", r"Floor", "wood", 1.2),
    (r"scenes/RiloRoom", r"Ceiling", "plaster", 2.0),
    (r"scenes/RiloRoom", r"Wall(East|West|North|South|Middle|Kitchen|RiloRoom|StorageBath)\w*", "plaster", 1.5),
    (r"scenes/RiloRoom", r"Sofa|SofaBack|RiloBed|RiloPillow|Beanbag", "fabric", 0.6),
    (r"scenes/RiloRoom", r"ShelfWest|ToyChest|KitchenTable|ConsoleStand|ChargerTable|Wardrobe|Crates", "grain", 1.0),
    (r"scenes/RiloRoom", r"Tiles\w*", "tiles", 0.6),
    (r"scenes/RiloRoom", r"Carpet\w*|Rug\w*", "carpet", 0.8),
]


def _dress_object(node, rules):
    for component in node.get("components", []):
        if component.get("class") != "MeshRenderer":
            continue
        fields = component.setdefault("fields", {})
        if fields.get("texture") or fields.get("emissionEnabled"):
            continue
        for name, texture, tile in rules:
            if re.fullmatch(name, node.get("name", "")):
                fields["texture"] = FOLDER + texture
                fields["textureTile"] = tile
                break
    for child in node.get("children", []):
        _dress_object(child, rules)


def dress(relative, data):
    """The file's data with its surfaces textured, in place; files no rule names stay as they are."""
    rules = [(name, texture, tile) for file, name, texture, tile in RULES if re.match(file, relative)]
    if rules and isinstance(data, dict):
        for node in data.get("objects", []):
            _dress_object(node, rules)
    return data
