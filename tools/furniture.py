"""Furnishes and decorates the story's rooms: rugs, pictures, shelves with books and
toys, lamps, blankets and headboards, kitchen cabinets and crockery, bathroom tiles,
a mirror and a mat. Every piece is a mesh without a collider, set on a wall, flat on
the floor, hung from the ceiling or laid on furniture that is already there, so no
piece stands in a path the player, Rilo or the bot walks, hides an item from the
aim, or changes a navigation mesh. The room generators call one function each."""
from scene_kit import CEILING

WHITE = [0.95, 0.95, 0.93, 1]
FRAME = [0.35, 0.24, 0.16, 1]
DARK = [0.16, 0.15, 0.17, 1]


def part(name, pos, scale, color, mesh="Box", rotation=(0, 0, 0), texture=None, tile=0.0, glow=None, layer=None):
    fields = {"mesh": mesh, "color": color}
    if texture:
        fields.update({"texture": "surfaces/" + texture, "textureTile": tile})
    if glow:
        fields.update({"emissionColor": glow, "emissionEnabled": True})
    node = {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": [{"class": "MeshRenderer", "fields": fields}]}
    if layer is not None:
        node["layer"] = layer
    return node


def group(name, children, pos=(0, 0, 0), rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation), "children": children}


# A piece on a wall is given the way it faces into the room: +z is 0 degrees, -z
# 180, +x 90, -x -90. Its parts are laid out with their front to local -z.
def on_wall(name, pos, facing_yaw, children):
    return group(name, children, pos, (0, facing_yaw + 180, 0))


def picture(name, pos, yaw, size, colors, frame=FRAME):
    """A framed picture of a few colour bands (a landscape: sky, hills, a field)."""
    w, h = size
    bands = [part(f"Band{i}", (0, h * (0.5 - (i + 0.5) / len(colors)) * 0.86, -0.02),
                  (w * 0.86, h * 0.86 / len(colors), 0.01), color) for i, color in enumerate(colors)]
    return on_wall(name, pos, yaw, [part("Frame", (0, 0, 0), (w, h, 0.03), frame)] + bands)


def poster(name, pos, yaw, size, background, shapes):
    """A poster: a sheet with a few round or square shapes on it."""
    w, h = size
    pieces = [part("Sheet", (0, 0, 0), (w, h, 0.005), background)]
    for i, (x, y, s, color, mesh) in enumerate(shapes):
        disc = mesh == "Cylinder"  # a cylinder's axis turned to face out of the sheet
        pieces.append(part(f"Shape{i}", (x * w, y * h, -0.006), (s * w, 0.002, s * w) if disc else (s * w, s * w, 0.004),
                           color, mesh=mesh, rotation=(90, 0, 0) if disc else (0, 0, 0)))
    return on_wall(name, pos, yaw, pieces)


def wall_shelf(name, pos, yaw, length, items):
    """A board on two brackets with things standing on it; `items` are (x, width,
    height, depth, colour, mesh) from the board's middle."""
    pieces = [part("Board", (0, 0, -0.14), (length, 0.03, 0.26), [0.55, 0.4, 0.28, 1], texture="grain", tile=1.0),
              part("BracketLeft", (-length * 0.4, -0.07, -0.06), (0.03, 0.14, 0.1), DARK),
              part("BracketRight", (length * 0.4, -0.07, -0.06), (0.03, 0.14, 0.1), DARK)]
    for i, (x, w, h, d, color, mesh) in enumerate(items):
        pieces.append(part(f"Thing{i}", (x, 0.015 + h / 2, -0.14), (w, h if mesh == "Box" else h / 2, d), color,
                           mesh=mesh))
    return on_wall(name, pos, yaw, pieces)


def books(start, count, colors, lean=0.0):
    """Book spines side by side from `start`, as wall_shelf items."""
    out, x = [], start
    for i in range(count):
        w = 0.035 + 0.012 * (i % 3)
        h = 0.18 + 0.03 * ((i * 7) % 4)
        out.append((x + w / 2, w, h, 0.17, colors[i % len(colors)], "Box"))
        x += w + 0.004
    return out


def rug(name, pos, size, color, border, round_rug=False, texture="carpet"):
    """Flat on the floor, a centimetre high, with a border of another colour."""
    x, z = pos
    w, d = size
    if round_rug:
        return group(name, [
            part("Edge", (0, 0.004, 0), (w, 0.004, d), border, mesh="Cylinder", texture=texture, tile=0.6),
            part("Middle", (0, 0.009, 0), (w * 0.82, 0.004, d * 0.82), color, mesh="Cylinder", texture=texture,
                 tile=0.6)], (x, 0, z))
    return group(name, [
        part("Edge", (0, 0.004, 0), (w, 0.008, d), border, texture=texture, tile=0.6),
        part("Middle", (0, 0.009, 0), (w - 0.16, 0.008, d - 0.16), color, texture=texture, tile=0.6)], (x, 0, z))


def table_lamp(name, pos, shade, glow):
    """A small lamp on a top: a base, a stem and a glowing shade (it casts no shadow)."""
    return group(name, [
        part("Base", (0, 0.015, 0), (0.14, 0.015, 0.14), DARK, mesh="Cylinder"),
        part("Stem", (0, 0.14, 0), (0.025, 0.12, 0.025), DARK, mesh="Cylinder"),
        part("Shade", (0, 0.3, 0), (0.2, 0.08, 0.2), shade, mesh="Cylinder", glow=glow)], pos)


def wall_clock(name, pos, yaw):
    return on_wall(name, pos, yaw, [
        part("Rim", (0, 0, 0), (0.34, 0.02, 0.34), DARK, mesh="Cylinder", rotation=(90, 0, 0)),
        part("Face", (0, 0, -0.021), (0.3, 0.004, 0.3), WHITE, mesh="Cylinder", rotation=(90, 0, 0)),
        part("Hour", (0.0, 0.04, -0.03), (0.015, 0.09, 0.005), DARK),
        part("Minute", (0.045, 0.0, -0.032), (0.11, 0.012, 0.005), DARK)])


def plant(name, pos, size=1.0):
    s = size
    return group(name, [
        part("Pot", (0, 0.09 * s, 0), (0.2 * s, 0.09 * s, 0.2 * s), [0.72, 0.38, 0.24, 1], mesh="Cylinder"),
        part("Leaves", (0, 0.3 * s, 0), (0.34 * s, 0.3 * s, 0.34 * s), [0.25, 0.55, 0.3, 1], mesh="Sphere"),
        part("Top", (0.04 * s, 0.46 * s, 0.02 * s), (0.2 * s, 0.2 * s, 0.2 * s), [0.3, 0.62, 0.34, 1],
             mesh="Sphere")], pos)


def ceiling_light(name, pos):
    """A round fitting under the ceiling, around the room's lamp (whose own bulb glows,
    by day and by night); hidden from the map."""
    return group(name, [part("Fitting", (0, 0, 0), (0.55, 0.03, 0.55), WHITE, mesh="Cylinder", layer=CEILING),
                        part("Diffuser", (0, -0.04, 0), (0.45, 0.02, 0.45), [1, 0.97, 0.9, 1], mesh="Cylinder",
                             layer=CEILING)], pos)


# --- the player's room ----------------------------------------------------------

def player_room_decor():
    """The room is 8 x 6 m (x -4..4, z -3..3), the hallway south of it."""
    book_colors = [[0.6, 0.2, 0.2, 1], [0.2, 0.35, 0.6, 1], [0.85, 0.75, 0.4, 1], [0.3, 0.5, 0.3, 1],
                   [0.9, 0.9, 0.85, 1]]
    return group("Decor", [
        # The bed: a headboard at the north wall, a blanket folded over its foot.
        part("Headboard", (2.9, 0.6, 2.96), (1.7, 1.2, 0.08), [0.5, 0.34, 0.22, 1], texture="grain", tile=1.0),
        part("Blanket", (2.9, 0.53, 1.35), (1.66, 0.06, 1.1), [0.85, 0.55, 0.3, 1], texture="fabric", tile=0.5),
        rug("BedsideRug", (1.6, 1.9), (0.7, 1.2), [0.9, 0.85, 0.7, 1], [0.6, 0.5, 0.35, 1]),
        # Over the bed a landscape; over the table a shelf of books and a poster.
        picture("BedPicture", (3.98, 1.75, 1.9), -90, (1.0, 0.6),
                [[0.55, 0.75, 0.95, 1], [0.45, 0.65, 0.4, 1], [0.75, 0.7, 0.35, 1]]),
        wall_shelf("BookShelf", (-2.5, 2.05, 2.99), 180, 1.3,
                   books(-0.6, 14, book_colors) + [(0.35, 0.12, 0.16, 0.12, [0.8, 0.4, 0.35, 1], "Cylinder")]),
        poster("TablePoster", (-3.98, 1.75, 2.1), 90, (0.5, 0.7), [0.2, 0.25, 0.4, 1],
               [(0, 0.15, 0.5, [0.95, 0.85, 0.4, 1], "Cylinder"), (0, -0.25, 0.8, [0.3, 0.6, 0.5, 1], "Box")]),
        wall_clock("Clock", (2.25, 2.3, -2.99), 0),
        # On the desk a lamp, on the sideboard books and a vase.
        table_lamp("DeskLamp", (3.3, 0.8, -2.65), [0.95, 0.9, 0.75, 1], [0.9, 0.8, 0.55, 1]),
        group("SideboardThings", [
            part("Vase", (-3.0, 0.99, -2.7), (0.12, 0.14, 0.12), [0.3, 0.5, 0.7, 1], mesh="Cylinder"),
            part("Flowers", (-3.0, 1.2, -2.7), (0.18, 0.14, 0.18), [0.9, 0.45, 0.5, 1], mesh="Sphere"),
            part("BookA", (-1.6, 0.89, -2.75), (0.3, 0.04, 0.22), [0.6, 0.2, 0.2, 1]),
            part("BookB", (-1.6, 0.93, -2.75), (0.26, 0.04, 0.2), [0.2, 0.35, 0.6, 1])]),
        # The hallway: a runner.
        rug("HallwayRunner", (0, -4.5), (0.9, 1.6), [0.45, 0.3, 0.35, 1], [0.3, 0.2, 0.25, 1]),
    ])


# --- Rilo's house -----------------------------------------------------------------

def rilo_house_decor(room_centres, ceiling_height):
    """The house's five rooms (x east, z north): Rilo's room (x -10..-3, z -4..4), the
    hall (-3..3), the kitchen (3..10), the storage room (x -10..0, z 4..9) and the
    bathroom (0..10)."""
    h = ceiling_height
    toy_colors = [[0.95, 0.4, 0.4, 1], [0.4, 0.7, 0.95, 1], [0.95, 0.85, 0.3, 1], [0.5, 0.85, 0.5, 1]]
    fittings = [ceiling_light(f"Fitting{room}", (x, h - 0.02, z))
                for room, (x, z) in room_centres.items()]
    rilo_room = group("RiloRoomDecor", [
        rug("RoundRug", (-6.5, 0.3), (2.6, 2.6), [0.98, 0.75, 0.85, 1], [0.85, 0.5, 0.7, 1], round_rug=True),
        part("Headboard", (-9.86, 0.65, 2.6), (0.08, 1.3, 1.7), [0.98, 0.85, 0.9, 1], texture="fabric", tile=0.4),
        part("Blanket", (-8.2, 0.525, 2.6), (1.3, 0.05, 1.64), [0.7, 0.55, 0.9, 1], texture="fabric", tile=0.4),
        wall_shelf("ToyShelf", (-8.6, 2.0, 3.89), 180, 1.6, [
            (-0.6, 0.14, 0.14, 0.14, toy_colors[0], "Box"), (-0.35, 0.16, 0.16, 0.16, toy_colors[1], "Sphere"),
            (-0.1, 0.12, 0.2, 0.12, toy_colors[2], "Cylinder"), (0.2, 0.18, 0.12, 0.14, toy_colors[3], "Box"),
            (0.5, 0.14, 0.22, 0.14, [0.95, 0.95, 0.95, 1], "Sphere")]),
        poster("StarPoster", (-6.6, 1.8, -3.89), 0, (0.7, 0.9), [0.18, 0.16, 0.35, 1],
               [(-0.2, 0.25, 0.18, [1, 0.9, 0.4, 1], "Cylinder"), (0.22, 0.05, 0.12, [1, 0.9, 0.4, 1], "Cylinder"),
                (-0.05, -0.2, 0.5, [0.95, 0.6, 0.75, 1], "Cylinder")]),
        poster("CatPoster", (-4.6, 1.7, -3.89), 0, (0.6, 0.8), [0.98, 0.9, 0.7, 1],
               [(0, 0.05, 0.6, [0.95, 0.6, 0.3, 1], "Cylinder"), (-0.18, 0.3, 0.18, [0.95, 0.6, 0.3, 1], "Box"),
                (0.18, 0.3, 0.18, [0.95, 0.6, 0.3, 1], "Box")]),
        table_lamp("NightLight", (-3.65, 0.6, 3.45), [1, 0.8, 0.9, 1], [1, 0.7, 0.85, 1]),
    ])
    hall = group("HallDecor", [
        rug("SofaRug", (1.4, 0.3), (2.6, 1.5), [0.55, 0.65, 0.8, 1], [0.3, 0.38, 0.55, 1]),
        picture("HallPicture", (0.9, 1.7, -3.89), 0, (1.2, 0.7),
                [[0.95, 0.7, 0.5, 1], [0.85, 0.5, 0.45, 1], [0.35, 0.45, 0.6, 1]]),
        wall_clock("HallClock", (1.6, 2.3, 3.89), 180),
        plant("SofaPlant", (2.55, 1.1, 2.35), 0.7),
    ])
    kitchen = group("KitchenDecor", [
        part("Tiles", (6.5, 0.004, 0), (6.8, 0.008, 7.8), [0.92, 0.92, 0.9, 1], texture="tiles", tile=0.6),
        group("WallCabinets", [
            part("Cabinets", (9.68, 1.95, -0.3), (0.6, 0.7, 4.6), [0.92, 0.9, 0.84, 1], texture="grain", tile=1.2),
            part("Handles", (9.37, 1.7, -0.3), (0.02, 0.04, 4.4), DARK)]),
        part("Backsplash", (9.89, 1.2, -0.3), (0.02, 0.6, 5.1), [0.8, 0.88, 0.92, 1], texture="tiles", tile=0.4),
        group("Crockery", [
            part("PlateA", (5.5, 0.76, -0.85), (0.26, 0.01, 0.26), WHITE, mesh="Cylinder"),
            part("PlateB", (6.5, 0.76, -0.15), (0.26, 0.01, 0.26), WHITE, mesh="Cylinder"),
            part("Bowl", (6.55, 0.79, -0.8), (0.24, 0.04, 0.24), [0.85, 0.55, 0.35, 1], mesh="Cylinder"),
            part("Orange", (6.5, 0.84, -0.78), (0.08, 0.08, 0.08), [1, 0.6, 0.15, 1], mesh="Sphere"),
            part("AppleRed", (6.6, 0.84, -0.84), (0.08, 0.08, 0.08), [0.85, 0.2, 0.2, 1], mesh="Sphere")]),
        group("CounterThings", [
            part("Kettle", (9.45, 0.99, -1.0), (0.16, 0.09, 0.16), [0.8, 0.25, 0.25, 1], mesh="Cylinder"),
            part("JarA", (9.6, 0.98, 1.8), (0.12, 0.08, 0.12), [0.9, 0.85, 0.6, 1], mesh="Cylinder"),
            part("JarB", (9.6, 0.98, 2.05), (0.12, 0.08, 0.12), [0.7, 0.85, 0.6, 1], mesh="Cylinder"),
            part("Board", (9.4, 0.91, 0.2), (0.3, 0.02, 0.45), [0.75, 0.58, 0.38, 1], texture="grain", tile=0.5)]),
        part("Pot", (9.3, 1.0, -3.3), (0.26, 0.08, 0.26), [0.55, 0.55, 0.58, 1], mesh="Cylinder"),
    ])
    storage = group("StorageDecor", [
        group("ShelfBoxes", [
            part("BoxA", (-9.5, 2.38, 5.2), (0.6, 0.36, 0.5), [0.72, 0.55, 0.35, 1]),
            part("BoxB", (-9.5, 2.35, 6.3), (0.5, 0.3, 0.6), [0.65, 0.5, 0.32, 1]),
            part("BoxC", (-9.5, 2.4, 7.6), (0.6, 0.4, 0.5), [0.75, 0.6, 0.4, 1])]),
        part("PaintCan", (-7.4, 1.07, 5.25), (0.16, 0.07, 0.16), [0.4, 0.55, 0.8, 1], mesh="Cylinder"),
        rug("DoorMat", (-1.5, 4.6), (0.9, 0.5), [0.45, 0.4, 0.32, 1], [0.3, 0.26, 0.2, 1]),
    ])
    bathroom = group("BathroomDecor", [
        part("Tiles", (5.0, 0.004, 6.5), (9.8, 0.008, 4.8), [0.85, 0.9, 0.95, 1], texture="tiles", tile=0.6),
        part("WallTiles", (5.0, 0.6, 8.985), (9.8, 1.2, 0.02), [0.8, 0.9, 0.95, 1], texture="tiles", tile=0.6),
        part("Mirror", (1.0, 1.6, 8.97), (0.7, 0.8, 0.02), [0.7, 0.8, 0.85, 1], glow=[0.2, 0.25, 0.3, 1]),
        rug("BathMat", (8.6, 6.6), (1.2, 0.6), [0.6, 0.85, 0.8, 1], [0.45, 0.7, 0.68, 1], texture="fabric"),
        part("Towel", (9.98, 1.3, 6.6), (0.04, 0.6, 0.45), [0.95, 0.7, 0.4, 1], texture="fabric", tile=0.4),
    ])
    return group("Decor", fittings + [rilo_room, hall, kitchen, storage, bathroom])
