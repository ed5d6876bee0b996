#!/usr/bin/env python3
"""Writes content/scenes/MiniHouse.json: Rilo's little virtual-pet house seen from
above like a doll's house - furniture, five pieces of clothing to drag into the bin,
the shop on the HUD, and the slicing game's board far below the floor - and the
templates it needs: Rilo's small figure, the bin and the basket
(content/templates/MiniHouse/), the slicing game and its vegetables
(content/templates/Cooking/), and the mini house's three tasks. Run it again after editing."""
import story_templates
from scene_kit import (BACKING, GAME_UI, MONEY_COUNTERS, UI, WARNING_PANEL, backing, block, button, call, full,
                       game_manager, hud, hud_panels, icon, image, label, notification, rect, speech_panel, story_managers, task_panel, write)

SLICE = 14  # the vegetables' layer: what a swipe on the board can cut

WALL = [0.93, 0.84, 0.78, 1]
TRIM = [0.78, 0.62, 0.55, 1]
FLOOR = [0.76, 0.6, 0.42, 1]
WOOD = [0.6, 0.42, 0.28, 1]
RILO_PINK = [1, 0.72, 0.85, 1]

HOUSE = "MiniHouseGame"  # the controller's object
HOUSE_WIDTH, HOUSE_DEPTH, WALL_HEIGHT = 14, 10, 2.6
BIN_POSITION = (5.2, 0, 3.2)
FLOOR_X, FLOOR_Z = HOUSE_WIDTH / 2 - 0.5, HOUSE_DEPTH / 2 - 0.5  # how far from the middle a piece may be dragged
COOKING_POSITION = (0, -40, -60)  # beyond the house camera's far plane, under the floor


# --- the house ---------------------------------------------------------------

def piece(name, pos, scale, color, mesh="Box", rotation=(0, 0, 0)):
    """A part of a piece of furniture: drawn, not solid (nothing walks here)."""
    return {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": [{"class": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}]}


def furniture(name, pos, parts, rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation), "children": parts}


def walls():
    """Three walls and a low sill at the front, cut away so that the camera sees in."""
    w, d, h = HOUSE_WIDTH, HOUSE_DEPTH, WALL_HEIGHT
    return [
        block("Floor", (0, -0.05, 0), (w, 0.1, d), FLOOR),
        block("BackWall", (0, h / 2, -d / 2 - 0.1), (w + 0.4, h, 0.2), WALL, collider=False),
        block("LeftWall", (-w / 2 - 0.1, h / 2, 0), (0.2, h, d), WALL, collider=False),
        block("RightWall", (w / 2 + 0.1, h / 2, 0), (0.2, h, d), WALL, collider=False),
        block("FrontSill", (0, 0.15, d / 2 + 0.1), (w + 0.4, 0.3, 0.2), TRIM, collider=False),
        block("Skirting", (0, 0.08, -d / 2 + 0.02), (w, 0.16, 0.04), TRIM, collider=False),
        block("Window", (-1.5, 1.6, -d / 2 + 0.01), (2.2, 1.2, 0.04), [0.62, 0.82, 0.95, 1], collider=False),
        block("WindowFrame", (-1.5, 1.6, -d / 2), (2.4, 1.4, 0.02), [1, 1, 1, 1], collider=False),
        block("Rug", (-0.5, 0.005, 0.8), (4.5, 0.01, 3), [0.55, 0.75, 0.7, 1], collider=False),
    ]


def bed():
    return furniture("Bed", (-5.2, 0, -3), [
        piece("Frame", (0, 0.25, 0), (2.2, 0.5, 3.2), WOOD),
        piece("Mattress", (0, 0.6, 0.1), (2, 0.2, 2.9), [0.96, 0.96, 0.98, 1]),
        piece("Blanket", (0, 0.72, 0.55), (2.05, 0.08, 1.9), RILO_PINK),
        piece("Pillow", (0, 0.78, -1.05), (1.2, 0.18, 0.5), [1, 1, 1, 1]),
        piece("Headboard", (0, 0.8, -1.55), (2.2, 1.1, 0.12), WOOD),
    ])


def sofa():
    color = [0.45, 0.55, 0.8, 1]
    return furniture("Sofa", (-0.5, 0, -3.9), [
        piece("Seat", (0, 0.3, 0), (2.8, 0.45, 1), color),
        piece("Back", (0, 0.75, -0.4), (2.8, 0.7, 0.25), color),
        piece("ArmLeft", (-1.35, 0.5, 0), (0.25, 0.5, 1), color),
        piece("ArmRight", (1.35, 0.5, 0), (0.25, 0.5, 1), color),
        piece("Cushion", (0.7, 0.62, -0.15), (0.5, 0.4, 0.15), [1, 0.85, 0.4, 1]),
    ])


def table():
    legs = [piece(f"Leg{i}", (x, 0.35, z), (0.08, 0.7, 0.08), WOOD)
            for i, (x, z) in enumerate([(-0.6, -0.4), (0.6, -0.4), (-0.6, 0.4), (0.6, 0.4)])]
    return furniture("Table", (-0.5, 0, 0.8), [piece("Top", (0, 0.72, 0), (1.5, 0.06, 1.1), WOOD)] + legs + [
        piece("Vase", (0.3, 0.9, 0), (0.16, 0.15, 0.16), [0.4, 0.6, 0.9, 1], mesh="Cylinder"),
        piece("Flower", (0.3, 1.1, 0), (0.18, 0.18, 0.18), [1, 0.5, 0.6, 1], mesh="Sphere"),
    ])


def kitchen():
    """The counter with the stove, where the basket of products stands once bought."""
    return furniture("Kitchen", (4.4, 0, -4.2), [
        piece("Counter", (0, 0.45, 0), (4, 0.9, 1.2), [0.95, 0.95, 0.92, 1]),
        piece("Worktop", (0, 0.92, 0), (4.05, 0.06, 1.25), [0.35, 0.35, 0.38, 1]),
        piece("Stove", (1, 0.96, 0), (1, 0.04, 0.9), [0.15, 0.15, 0.15, 1]),
        piece("Pot", (1, 1.15, 0), (0.5, 0.18, 0.5), [0.75, 0.75, 0.8, 1], mesh="Cylinder"),
        piece("Fridge", (-2.5, 1, 0), (0.9, 2, 1.1), [0.9, 0.95, 1, 1]),
        piece("Shelf", (0, 1.9, -0.45), (3, 0.06, 0.35), WOOD),
        piece("Jar", (-0.8, 2.05, -0.45), (0.2, 0.12, 0.2), [0.95, 0.7, 0.3, 1], mesh="Cylinder"),
        piece("Jar2", (-0.4, 2.05, -0.45), (0.2, 0.12, 0.2), [0.55, 0.8, 0.45, 1], mesh="Cylinder"),
    ])


def corner_things():
    return [
        furniture("Bookshelf", (6.3, 0, -0.5), [
            piece("Case", (0, 0.9, 0), (0.6, 1.8, 1.6), WOOD),
            piece("Books", (-0.1, 1.2, 0), (0.45, 0.35, 1.3), [0.8, 0.3, 0.3, 1]),
            piece("Books2", (-0.1, 0.6, 0), (0.45, 0.35, 1.3), [0.3, 0.5, 0.8, 1]),
        ]),
        furniture("Plant", (-6.3, 0, 3.8), [
            piece("Pot", (0, 0.25, 0), (0.5, 0.25, 0.5), [0.75, 0.45, 0.3, 1], mesh="Cylinder"),
            piece("Leaves", (0, 0.9, 0), (0.9, 0.9, 0.9), [0.3, 0.65, 0.35, 1], mesh="Sphere"),
        ]),
        furniture("Lamp", (-3.3, 0, -4.2), [
            piece("Stand", (0, 0.8, 0), (0.06, 0.8, 0.06), [0.3, 0.3, 0.3, 1], mesh="Cylinder"),
            piece("Shade", (0, 1.65, 0), (0.5, 0.2, 0.5), [1, 0.92, 0.7, 1], mesh="Cylinder"),
        ]),
        furniture("ToyBox", (2.2, 0, 3.9), [
            piece("Box", (0, 0.3, 0), (1.2, 0.6, 0.7), [0.95, 0.8, 0.35, 1]),
            piece("Ball", (0.8, 0.2, 0.3), (0.4, 0.4, 0.4), [0.9, 0.3, 0.35, 1], mesh="Sphere"),
        ]),
    ]


def lights():
    return [
        {"name": "RenderSettings", "components": [{"class": "RenderSettings", "fields": {
            "ambientColor": [0.42, 0.4, 0.44, 1], "ambientIntensity": 1, "fog": False}}]},
        {"name": "Sun", "rotation": [55, -25, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [1, 0.97, 0.9, 1], "intensity": 0.6}}]},
        {"name": "RoomLight", "position": [0, 3.5, 0], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.92, 0.8, 1], "intensity": 0.8,
                                          "range": 14}}]},
        {"name": "KitchenLight", "position": [4.4, 3, -3], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.95, 0.85, 1], "intensity": 0.8,
                                          "range": 6}}]},
    ]


def camera():
    """The doll's-house view: from above the open front, the whole floor in sight."""
    return {"name": "Camera", "tag": "MainCamera", "position": [0, 12, 10], "rotation": [54, 180, 0],
            "components": [{"class": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.1,
                                                          "farClipPlane": 60, "clearFlags": "SolidColor",
                                                          "backgroundColor": [0.55, 0.75, 0.9, 1]}}]}


# --- what the player handles -------------------------------------------------

CLOTHES = [  # name, where it lies, size, colour, turn
    ("Shirt", (-3.6, 0, 2.6), (0.9, 0.08, 0.7), [0.95, 0.45, 0.45, 1], 20),
    ("Trousers", (-4.6, 0, -0.4), (0.6, 0.08, 1.1), [0.3, 0.45, 0.75, 1], -35),
    ("Dress", (1.6, 0, -1.2), (0.8, 0.08, 0.9), [0.7, 0.5, 0.9, 1], 10),
    ("Sock", (0.4, 0, 3.4), (0.5, 0.08, 0.25), [1, 1, 1, 1], 60),
    ("Scarf", (3.4, 0, 0.6), (1.1, 0.08, 0.3), [0.4, 0.8, 0.55, 1], -15),
]


def cloth(name, pos, size, color, turn):
    """A piece of clothing lying about: its collider is what a finger grabs, and a
    bobbing arrow above it says that it can be moved."""
    x, _, z = pos
    half = size[1] / 2
    return {"name": name, "position": [x, half, z], "rotation": [0, turn, 0], "components": [
        {"class": "BoxCollider", "fields": {"size": [size[0], size[1] * 3, size[2]]}},
        {"class": "Draggable3DObject", "fields": {"arrow": name + "/Arrow", "snapDistance": 2.5, "liftAmount": 0.5,
                                                  "dragAreaMin": [-FLOOR_X, 0, -FLOOR_Z],
                                                  "dragAreaMax": [FLOOR_X, 0, FLOOR_Z]}}],
        "children": [piece("Cloth", (0, 0, 0), size, color),
                     dict({"template": "Markers/FloatingArrow"}, name="Arrow", position=[0, 0.6, 0])]}


def trash_bin():
    return {"objects": [{"name": "TrashBin", "tag": "TrashBin", "children": [
        piece("Can", (0, 0.45, 0), (0.9, 0.45, 0.9), [0.35, 0.55, 0.45, 1], mesh="Cylinder"),
        piece("Rim", (0, 0.92, 0), (1, 0.04, 1), [0.25, 0.4, 0.33, 1], mesh="Cylinder"),
        piece("Hole", (0, 0.95, 0), (0.8, 0.02, 0.8), [0.08, 0.1, 0.09, 1], mesh="Cylinder"),
        {"name": "Effect", "position": [0, 1, 0], "components": [{"class": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": False, "duration": 0.6, "emissionRate": 0, "burstCount": 24,
            "maxParticles": 48, "startLifetime": 0.7, "startSpeed": 2.5, "startSize": 0.18, "endSize": 0.02,
            "spreadAngle": 40, "gravity": 3, "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.6, 0.8, 0]}}]},
    ]}]}


def food_basket():
    return {"objects": [{"name": "FoodBasket", "children": [
        piece("Basket", (0, 0.12, 0), (0.7, 0.24, 0.45), [0.75, 0.55, 0.3, 1]),
        piece("Carrot", (-0.15, 0.3, 0), (0.08, 0.2, 0.08), [0.95, 0.5, 0.15, 1], mesh="Cylinder",
              rotation=(0, 0, 70)),
        piece("Tomato", (0.12, 0.3, 0.05), (0.18, 0.18, 0.18), [0.9, 0.2, 0.15, 1], mesh="Sphere"),
        piece("Cucumber", (0.05, 0.3, -0.1), (0.07, 0.18, 0.07), [0.3, 0.6, 0.25, 1], mesh="Cylinder",
              rotation=(90, 30, 0)),
    ]}]}


def rilo_figure():
    """Rilo as the little house shows her: a round pink body with a big head and ears,
    swaying gently at rest and bouncing while she talks (the speech manager's
    "isTalking")."""
    dark = [0.15, 0.1, 0.15, 1]

    def bob(name, length, height, tilt):
        half = length / 2
        return {"name": name, "length": length, "wrap": "Loop", "channels": [
            {"path": "Figure", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": half, "value": [0, height, 0]},
                      {"time": length, "value": [0, 0, 0]}]},
            {"path": "Figure/Head", "property": "rotation",
             "keys": [{"time": 0, "value": [0, 0, -tilt]}, {"time": half, "value": [0, 0, tilt]},
                      {"time": length, "value": [0, 0, -tilt]}]}]}

    def state(name, to, mode):
        return {"name": name, "clip": name, "transitions": [
            {"to": to, "conditions": [{"parameter": "isTalking", "mode": mode}]}]}

    head = {"name": "Head", "position": [0, 1.25, 0], "children": [
        piece("Ball", (0, 0, 0), (0.8, 0.75, 0.75), RILO_PINK, mesh="Sphere"),
        piece("EarLeft", (-0.28, 0.4, 0), (0.18, 0.35, 0.12), RILO_PINK, mesh="Capsule", rotation=(0, 0, 20)),
        piece("EarRight", (0.28, 0.4, 0), (0.18, 0.35, 0.12), RILO_PINK, mesh="Capsule", rotation=(0, 0, -20)),
        piece("EyeLeft", (-0.15, 0.05, 0.34), (0.1, 0.14, 0.05), dark, mesh="Sphere"),
        piece("EyeRight", (0.15, 0.05, 0.34), (0.1, 0.14, 0.05), dark, mesh="Sphere"),
        piece("Cheeks", (0, -0.1, 0.33), (0.5, 0.06, 0.04), [1, 0.5, 0.65, 1], mesh="Sphere")]}
    return {"objects": [{"name": "Rilo", "components": [{"class": "Animator", "fields": {"controller": {
        "parameters": [{"name": "isTalking", "type": "Bool"}],
        "clips": [bob("Idle", 2.4, 0.04, 3), bob("Talk", 0.5, 0.1, 8)],
        "states": [state("Idle", "Talk", "If"), state("Talk", "Idle", "IfNot")],
        "defaultState": "Idle"}}}],
        "children": [{"name": "Figure", "children": [
            piece("Body", (0, 0.55, 0), (0.7, 0.45, 0.6), RILO_PINK, mesh="Capsule"),
            head,
            piece("FootLeft", (-0.18, 0.08, 0.08), (0.22, 0.16, 0.3), [0.9, 0.55, 0.7, 1], mesh="Sphere"),
            piece("FootRight", (0.18, 0.08, 0.08), (0.22, 0.16, 0.3), [0.9, 0.55, 0.7, 1], mesh="Sphere"),
        ]}]}]}


# --- the slicing game --------------------------------------------------------

# Vegetables are authored at a hundredth, for the game's scale of 100: a slice 0.0003
# across is 3 cm on the board. Name, slice count, slice size, colour, mesh.
VEGETABLES = [
    ("Carrot", 5, (0.00055, 0.00042, 0.00055), [0.95, 0.5, 0.15, 1], "Cylinder"),
    ("Cucumber", 4, (0.00065, 0.0005, 0.00065), [0.35, 0.62, 0.25, 1], "Cylinder"),
    ("Potato", 3, (0.0009, 0.0008, 0.0009), [0.85, 0.7, 0.45, 1], "Sphere"),
]


def vegetable(name, slices, size, color, mesh):
    """Slices in a row along x, cut from the left; the trigger over the whole
    vegetable, a little larger than it, is what a swipe must cross."""
    step = size[1] * 2.2 if mesh == "Cylinder" else size[0] * 0.8
    start = -(slices - 1) / 2 * step
    pieces = []
    for i in range(slices):
        turn = (0, 0, 90) if mesh == "Cylinder" else (0, 0, 0)
        pieces.append({"name": f"Slice{i + 1}", "position": [start + i * step, 0, 0], "rotation": list(turn),
                       "scale": list(size), "components": [
                           {"class": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}]})
    length = slices * step + 0.0008
    return {"objects": [{"name": name, "layer": SLICE, "components": [
        {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [length, 0.0018, 0.0018]}},
        {"class": "VegetableSlicer", "fields": {"pieces": [f"{name}/Slice{i + 1}" for i in range(slices)],
                                                "board": None}}],
        "children": pieces}]}


def cooking_game():
    """A small worktop with the board, its own camera and light. The worktop stands
    wherever the game is placed, as furniture; the board on it shows from the first
    game on. The swipe detector lives on the board, so it listens only once the game
    has been played."""
    root = "CookingGame"
    board_top = 0.95
    return {"objects": [{"name": root, "components": [
        {"class": "CookingGameManager", "fields": {
            "vegetableTemplates": [f"Cooking/{name}" for name, *_ in VEGETABLES],
            "spawnPoint": root + "/SpawnPoint", "miniGameCamera": root + "/BoardCamera",
            "miniGameScene": root + "/Board", "swipeHint": root + "/Hint",
            "leftText": root + "/Hint/Left/Text", "doneLine": root + "/Hint/Done"}}],
        "children": [
            block("Worktop", (0, 0.45, 0), (1.6, 0.9, 0.8), [0.62, 0.64, 0.66, 1]),
            {"name": "Board", "components": [
                {"class": "SwipeDetector", "fields": {"sliceLayer": 1 << SLICE, "cookingCamera": root + "/BoardCamera"}}],
             "children": [
                 block("Wood", (0, 0.91, 0), (0.75, 0.04, 0.5), [0.6, 0.42, 0.27, 1]),
                 block("Knife", (0.5, 0.93, 0.1), (0.03, 0.015, 0.25), [0.75, 0.75, 0.8, 1], collider=False),
                 {"name": "Lamp", "position": [0, 2, 0.6], "components": [
                     {"class": "Light", "fields": {"type": "Point", "color": [1, 0.95, 0.85, 1], "intensity": 0.4,
                                                   "range": 3}}]}]},
            {"name": "SpawnPoint", "position": [0, board_top + 0.04, 0]},
            {"name": "BoardCamera", "position": [0, 1.6, 0.5], "rotation": [51, 180, 0], "components": [
                {"class": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 20,
                                               "depth": 5, "clearFlags": "SolidColor",
                                               "backgroundColor": [0.3, 0.25, 0.22, 1]}}]},
            {"name": "Hint", "active": False, "layer": UI, "components": [{"class": "Canvas", "fields": {
                "sortingOrder": 3}}, full()], "children": [
                {"name": "Band", "components": [rect((0.5, 1), (0.5, 1), (0, -24), (640, 72), (0.5, 1)),
                                                image(BACKING, raycast=False)],
                 "children": [label("Text", full(), phrase="minihouse_swipe_hint", size=32)]},
                # what is left: the vegetable on the board of how many, and its pieces still to cut
                {"name": "Left", "components": [rect((0.5, 1), (0.5, 1), (0, -104), (640, 56), (0.5, 1)),
                                                image(BACKING, raycast=False)],
                 "children": [label("Text", full(), size=30)]},
                # the end: from the last cut until the board's camera goes off
                {"name": "Done", "active": False, "components": [rect(size=(760, 120)),
                                                                 image("#2E7D32E0", raycast=False)],
                 "children": [label("Text", full(), phrase="minihouse_slice_done", size=56)]}]},
        ]}]}


# --- the HUD -----------------------------------------------------------------

def shop_panel():
    """The shop: one offer, the soup products for 100."""
    panel = "HUD/ShopPanel"
    return {"name": "ShopPanel", "active": False, "components": [full(), image("#000000A0")], "children": [
        {"name": "Box", "components": [rect(size=(760, 480)), image("#2B2640F0")], "children": [
            label("Title", rect((0.5, 1), (0.5, 1), (0, -60), (600, 80)), phrase="minihouse_shop_title", size=56),
            {"name": "Offer", "components": [rect(pos=(0, 20), size=(660, 150)), image("#FFFFFF18", raycast=False)],
             "children": [
                 {"name": "Picture", "components": [rect((0, 0.5), (0, 0.5), (80, 0), (110, 110)),
                                                    image("#E0A060FF", sprite="icon_soup", raycast=False)]},
                 label("Name", rect((0, 0.5), (0, 0.5), (160, 0), (290, 110), (0, 0.5)), phrase="minihouse_shop_soup",
                       size=36, align="MiddleLeft"),
                 icon("CoinIcon", rect((1, 0.5), (1, 0.5), (-190, 0), (48, 48)), "icon_coin", "#FFD54FFF"),
                 label("Price", rect((1, 0.5), (1, 0.5), (-40, 0), (130, 60), (1, 0.5)), value="100", size=44,
                       align="MiddleRight", color="#FFE082FF")]},
            button("BuyButton", rect(pos=(-150, -160), size=(260, 96)),
                   [call("MiniHouseGameManager.BuySoupProducts", target=HOUSE)], phrase="minihouse_shop_buy",
                   color="#3E8E4EFF"),
            button("CloseButton", rect(pos=(150, -160), size=(260, 96)), [call("SetActive", False, panel)],
                   phrase="minihouse_shop_close", color="#6A5F80FF"),
        ]}]}


def game_ui():
    return {"name": "GameUI", "components": [full()], "children": [
        backing("MoneyBacking", rect((1, 1), (1, 1), (-24, -24), (320, 72), (1, 1))),
        icon("MoneyIcon", rect((1, 1), (1, 1), (-276, -32), (56, 56), (1, 1)), "icon_coin", "#FFD54FFF"),
        label("MoneyText", rect((1, 1), (1, 1), (-40, -30), (220, 60), (1, 1)), value="0", size=44,
              align="MiddleRight", color="#FFE082FF"),
        backing("EnergyBacking", rect((1, 1), (1, 1), (-24, -108), (320, 72), (1, 1))),
        icon("EnergyIcon", rect((1, 1), (1, 1), (-276, -116), (56, 56), (1, 1)), "icon_energy", "#80DEEAFF"),
        label("EnergyText", rect((1, 1), (1, 1), (-40, -114), (220, 60), (1, 1)), value="20", size=44,
              align="MiddleRight", color="#80DEEAFF"),
        notification("MoneyNotification", (-360, -24), "#FFE082FF", "HUD/GameUI/MoneyNotification"),
        notification("EnergyNotification", (-360, -108), "#80DEEAFF", "HUD/GameUI/EnergyNotification"),
        label("InfoText", rect(pos=(0, -140), size=(1000, 60)), value="", size=36),
        button("PauseButton", rect((0, 1), (0, 1), (40, -40), (120, 80), (0, 1)),
               [call("GameCanvas.Click_ButtonPause")], caption="II", color="#00000080"),
        # Shown and shaking while the purchase is due; its shaker hides it at creation.
        button("ShopButton", rect((1, 1), (1, 1), (-24, -196), (200, 96), (1, 1)),
               [call("SetActive", True, "HUD/ShopPanel")], phrase="minihouse_shop_button", color="#E07A2FFF", size=40),
    ]}


def mini_hud():
    """The house's HUD: counters, the task panel, the speech panel, the shop button and
    its panel, and the pause menu with its settings (taken from the story HUD)."""
    node = hud()
    kept = {child["name"]: child for child in node["children"]}
    shop_button = game_ui()
    shop_button["children"][-1]["components"].append(
        {"class": "UIShaker", "fields": {"shakeDuration": 0.3, "shakeStrength": 12, "vibrato": 12,
                                         "intervalBetweenShakes": 1}})
    shop_button["children"].append(task_panel())
    panels, links = hud_panels({
        "PauseMenu": {"Panel_Pause": "HUD/Pause", "Panel_Settings": "HUD/Settings", "Panel_GameUI": GAME_UI},
        "WarningPanel": WARNING_PANEL,
        "HintLines": {"Text_Info": GAME_UI + "/InfoText"},
        "MoneyCounters": MONEY_COUNTERS,
    })
    return {"name": "HUD", "layer": UI, "components": [
        {"class": "Canvas"}, full(), {"class": "GameCanvas", "fields": dict(links, Panel_GameUI=GAME_UI)}],
        "children": [panels, shop_button, speech_panel(), shop_panel(), kept["Warning"], kept["Pause"], kept["Settings"]]}


# --- the chain ---------------------------------------------------------------

def rilo(line, duration=3.5):
    # Her voice comes from her, wherever she stands in the house.
    return {"SpeakerName": "Rilo", "SpeechText": line, "duration": duration, "voiceName": line, "SpeakerObject": "Rilo"}


def task(file, task_id, description, line, reward):
    return file, {"objects": [{"name": file, "components": [{"class": "TaskItem", "fields": {
        "ID": task_id, "Title": file, "Description": description, "Icon": "rilo_chibi", "CoinAmount": reward,
        "StartSpeech": {"SpeakerName": "Me", "SpeechText": line, "duration": 3.5, "voiceName": line}}}]}]}


TASKS = [
    task("mini_house_clothes", 10, "minihouse_task_clothes", "minihouse_me_clothes", 50),
    task("mini_house_buy_products", 11, "minihouse_task_buy", "minihouse_me_shop", 20),
    task("mini_house_cooking", 12, "minihouse_task_cook", "minihouse_me_cook", 100),
]


def controller():
    return {"name": HOUSE, "components": [{"class": "MiniHouseGameManager", "fields": {
        "_speechManager": "Managers/SpeechManager",
        "startRiloSpeech": [rilo("minihouse_rilo_hello"), rilo("minihouse_rilo_mess"), rilo("minihouse_rilo_help", 3)],
        "clothesHelpPassedSpeechInfo": [rilo("minihouse_rilo_thanks", 3), rilo("minihouse_rilo_hungry", 4)],
        "buyProductsPassedSpeechInfo": [rilo("minihouse_rilo_products", 3), rilo("minihouse_rilo_cut", 3)],
        "cookingPassedSpeechInfo": [rilo("minihouse_rilo_soup", 3), rilo("minihouse_rilo_visit", 3.5)],
        "riloObject": "Rilo", "riloProductsPosition": "RiloAtTheKitchen",
        "clothes": [name for name, *_ in CLOTHES], "shopPanel": "HUD/ShopPanel", "foodBasket": "FoodBasket",
        "uiShopButton": "HUD/GameUI/ShopButton", "cookingGameManager": "CookingGame",
        "trashBinRemoveParticle": "TrashBin/Effect"}}]}


def managers():
    """The story's managers; Rilo's figure shows when she talks."""
    nodes = story_managers([f"Tasks/MiniHouse/{name}" for name, _ in TASKS], assign_on_start=False)
    speech = next(node for node in nodes if node["name"] == "SpeechManager")
    next(c for c in speech["components"] if c["class"] == "SpeechManager")["fields"]["riloAnimator"] = "Rilo"
    return nodes


def economy():
    # The house is played with the pointer on every platform: the economy's touch
    # scheme keeps the cursor free, also after the pause menu.
    node = game_manager()
    node["components"][0]["fields"]["controllerType"] = "Mobile"
    node["components"][0]["fields"]["isCrosshairEnabled"] = False
    node["components"][0]["fields"]["CameraMain"] = "Camera"
    return node


for vegetable_name, *shape in VEGETABLES:
    write(f"templates/Cooking/{vegetable_name}.json", vegetable(vegetable_name, *shape))
write("templates/Cooking/CookingGame.json", cooking_game())
write("templates/MiniHouse/Rilo.json", rilo_figure())
write("templates/MiniHouse/TrashBin.json", trash_bin())
write("templates/MiniHouse/FoodBasket.json", food_basket())
for task_file, task_data in TASKS:
    write(f"templates/Tasks/MiniHouse/{task_file}.json", task_data)

house = walls() + [bed(), sofa(), table(), kitchen()] + corner_things()
write("scenes/MiniHouse.json", {"objects": [{"template": "Services"}] + lights() + [camera()] + house + [
    {"template": "MiniHouse/Rilo", "position": [-1.2, 0, -1.6], "rotation": [0, 20, 0]},
    {"name": "RiloAtTheKitchen", "position": [3, 0, -2.8]},
    {"template": "MiniHouse/TrashBin", "position": list(BIN_POSITION)},
    {"template": "MiniHouse/FoodBasket", "position": [4.9, 0.95, -4.2]},
] + [cloth(*c) for c in CLOTHES] + [
    {"template": "Cooking/CookingGame", "position": list(COOKING_POSITION)},
    story_templates.managers(economy(), managers()), mini_hud(), controller()]})
