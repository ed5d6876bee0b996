#!/usr/bin/env python3
"""Writes content/scenes/RiloRoom.json: Rilo's house as a greybox of five rooms
joined by doors (her room with the console, the hall with the scanner and the
battery charger, the kitchen with the cooking game, the storage room with the
teleport, the bathroom), hiding corners, patrol points, battery spots, day and
night lights, walkable floors for her paths, the first-person player, the HUD,
the task chains of the first visit and of every night; and the two extra
batteries' templates. Run it again after editing."""
import story_templates
from scene_kit import (CEILING, DOOR, HIGHLIGHT, ITEM, UI, battery_template, block, button, call, channel,
                       clip, full, furniture, game_manager, guard, hud_instance, image, item, label, rect, story_managers,
                       story_map_camera, story_player, write)
from furniture import rilo_house_decor

H = 3.0  # storey height
WALL = [0.84, 0.8, 0.74, 1]
TRIM = [0.55, 0.42, 0.6, 1]
WOOD = [0.6, 0.42, 0.28, 1]
FLOOR = [0.5, 0.4, 0.32, 1]

# The house, x east and z north: three rooms in the south row, two in the north.
SOUTH, MIDDLE, NORTH = -4.0, 4.0, 9.0
WEST, HALL_W, HALL_E, EAST = -10.0, -3.0, 3.0, 10.0
STORAGE_E = 0.0

DOOR_WIDTH = 1.2
DOORS = {  # name: (wall axis, position along the other axis, the wall's line)
    "RiloRoomDoor": ("x", 0.0, HALL_W),
    "KitchenDoor": ("x", 0.0, HALL_E),
    "StorageDoor": ("z", -1.5, MIDDLE),
    "BathroomDoor": ("z", 6.5, MIDDLE),
}

# The lowest floor of the level: the guard on the player counts its fall from here.
LOWEST_FLOOR = 0.0
# In Rilo's room by her toy chest, looking south over the room (the look starts that way).
START = [-5.2, 0.05, 2.6]
RILO_HOME = [-8.0, 0, 7.0]  # by the storage room's shelves, away from where the player falls in


def wall_x(name, x, z0, z1, gaps=()):
    """A wall along z at x, from z0 to z1, with door gaps (their centres) and lintels."""
    return _wall(name, z0, z1, gaps, lambda a, b, h, y: block(
        name, (x, y, (a + b) / 2), (0.2, h, b - a), WALL))


def wall_z(name, z, x0, x1, gaps=()):
    return _wall(name, x0, x1, gaps, lambda a, b, h, y: block(
        name, ((a + b) / 2, y, z), (b - a, h, 0.2), WALL))


def _wall(name, start, end, gaps, piece):
    parts, cursor = [], start
    for index, gap in enumerate(sorted(gaps)):
        a, b = gap - DOOR_WIDTH / 2, gap + DOOR_WIDTH / 2
        parts.append(dict(piece(cursor, a, H, H / 2), name=f"{name}{index}"))
        lintel = dict(piece(a, b, H - 2.2, (H + 2.2) / 2), name=f"{name}Lintel{index}")
        parts.append(lintel)
        cursor = b
    parts.append(dict(piece(cursor, end, H, H / 2), name=f"{name}{len(gaps)}"))
    return parts


def gaps(axis, line):
    return [along for door_axis, along, at in DOORS.values() if door_axis == axis and at == line]


def shell():
    """Floors (walkable), ceilings, outer and inner walls with their door gaps."""
    floors = {"name": "Floors", "components": [{"class": "NavMeshStatic", "fields": {"walkable": True}}],
              "children": [block("Floor", ((WEST + EAST) / 2, -0.1, (SOUTH + NORTH) / 2),
                                 (EAST - WEST, 0.2, NORTH - SOUTH), FLOOR)]}
    ceiling = dict(block("Ceiling", ((WEST + EAST) / 2, H + 0.1, (SOUTH + NORTH) / 2),
                         (EAST - WEST, 0.2, NORTH - SOUTH), [0.95, 0.94, 0.96, 1]), layer=CEILING)
    walls = (wall_z("WallSouth", SOUTH - 0.1, WEST - 0.2, EAST + 0.2)
             + wall_z("WallNorth", NORTH + 0.1, WEST - 0.2, EAST + 0.2)
             + wall_x("WallWest", WEST - 0.1, SOUTH, NORTH)
             + wall_x("WallEast", EAST + 0.1, SOUTH, NORTH)
             + wall_x("WallRiloRoom", HALL_W, SOUTH, MIDDLE, gaps("x", HALL_W))
             + wall_x("WallKitchen", HALL_E, SOUTH, MIDDLE, gaps("x", HALL_E))
             + wall_z("WallMiddle", MIDDLE, WEST, EAST, gaps("z", MIDDLE))
             + wall_x("WallStorageBath", STORAGE_E, MIDDLE, NORTH))
    return [floors, ceiling] + walls


def door(name):
    """A door Rilo and the player open by coming near; hinged at one side of its gap,
    it swings away from the hall. Left out of the walkable mesh, so paths go through."""
    axis, along, line = DOORS[name]
    width, height = DOOR_WIDTH - 0.1, 2.15
    if axis == "x":
        hinge, yaw = [line, height / 2, along - width / 2], -90
    else:
        hinge, yaw = [along - width / 2, height / 2, line], 0
    swing = 90 if axis == "x" and line < 0 else -90
    panel = {"name": "Panel", "position": [width / 2, 0, 0], "scale": [width, height, 0.05],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": WOOD}}]}
    knob = {"name": "Knob", "position": [width - 0.1, 0, 0.05], "scale": [0.05, 0.05, 0.05],
            "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.9, 0.8, 0.35, 1]}}]}
    return {"name": name, "tag": "Item", "layer": DOOR, "position": hinge, "rotation": [0, yaw, 0],
            "components": [
                {"class": "NavMeshStatic", "fields": {"ignoreFromBuild": True}},
                {"class": "BoxCollider", "fields": {"center": [width / 2, 0, 0], "size": [width, height, 0.06]}},
                HIGHLIGHT,
                {"class": "ItemScript", "fields": {"itemType": "Door", "Name": name, "interactionType": "Open"}},
                {"class": "DoorScript"},
                {"class": "Animation", "fields": {"clips": [clip("DoorOpen", 0.8, [channel(
                    "rotation", [(0, (0, yaw, 0)), (0.8, (0, yaw + swing, 0))])])]}}],
            "children": [panel, knob]}


def house_furniture():
    """Furniture that Rilo walks around and the player hides behind; none of it can be
    climbed onto."""
    def piece(name, pos, size, color):
        return furniture(name, (pos[0], size[1] / 2 + pos[1], pos[2]), size, color)
    return {"name": "Furniture", "children": [part for parts in [
        # Rilo's room: her bed, a toy chest, the console's low stand.
        piece("RiloBed", (-8.6, 0, 2.6), (2.2, 0.5, 1.6), [0.95, 0.6, 0.75, 1]),
        piece("RiloPillow", (-9.3, 0.5, 2.6), (0.5, 0.18, 1.0), [1, 1, 1, 1]),
        piece("ToyChest", (-4.0, 0, 3.3), (1.2, 0.6, 0.7), [0.4, 0.7, 0.9, 1]),
        piece("ConsoleStand", (-9.5, 0, -1.5), (0.7, 0.5, 1.6), WOOD),
        # In the corner, out of the way of whoever plays at the console.
        piece("Beanbag", (-8.4, 0, -3.3), (0.9, 0.45, 0.9), [0.9, 0.5, 0.2, 1]),
        # The hall: a sofa with a gap behind it (a hiding corner), the charger's table.
        piece("Sofa", (1.6, 0, 1.8), (2.2, 0.8, 0.9), [0.35, 0.45, 0.6, 1]),
        piece("SofaBack", (1.6, 0, 2.35), (2.2, 1.1, 0.2), [0.3, 0.4, 0.55, 1]),
        piece("ChargerTable", (-2.2, 0, -3.5), (1.2, 0.8, 0.6), WOOD),
        # The kitchen: counters along the east wall, the stove, a table.
        # From the stove's north side, so that the two do not share a face.
        piece("CounterEast", (9.4, 0, -0.325), (1.0, 0.9, 5.15), [0.8, 0.8, 0.78, 1]),
        piece("Stove", (9.4, 0, -3.4), (1.0, 0.92, 1.0), [0.3, 0.3, 0.32, 1]),
        piece("Fridge", (9.4, 0, 3.3), (1.0, 2.0, 1.0), [0.92, 0.94, 0.96, 1]),
        piece("KitchenTable", (6.0, 0, -0.5), (1.6, 0.75, 1.0), WOOD),
        # The storage room: shelves and a wardrobe with a nook behind it.
        piece("ShelfWest", (-9.5, 0, 6.5), (0.8, 2.2, 4.0), [0.5, 0.4, 0.3, 1]),
        piece("Wardrobe", (-5.0, 0, 7.6), (1.8, 2.2, 0.8), [0.45, 0.32, 0.25, 1]),
        piece("Crates", (-7.0, 0, 4.9), (1.2, 1.0, 1.0), [0.7, 0.55, 0.35, 1]),
        # The bathroom: a tub and a screen to crouch behind.
        piece("Bathtub", (8.6, 0, 7.6), (2.4, 0.6, 1.2), [0.95, 0.97, 1, 1]),
        piece("Screen", (4.2, 0, 7.0), (0.1, 1.8, 2.0), [0.7, 0.8, 0.75, 1]),
        piece("Sink", (1.0, 0, 8.4), (0.9, 0.85, 0.6), [0.95, 0.97, 1, 1]),
    ] for part in parts]}


def house():
    parts = shell() + [door(name) for name in DOORS] + [house_furniture(), rilo_house_decor(ROOM_CENTRES, H)]
    # Everything in the house stands in Rilo's way; the floors say where she may walk.
    return {"name": "House", "components": [{"class": "NavMeshStatic", "fields": {"walkable": False}}],
            "children": parts}


# --- Rilo's room: the console and its screen ----------------------------------

def console():
    """The console under the screen: using it starts the console's camera sequence."""
    # Used by aiming at the console or the screen over it: its collider fills the
    # space over the stand up to the screen's top edge.
    position, scale = (-9.3, 0.58, -1.5), (0.45, 0.12, 0.6)
    return item("Console", position, scale, [0.15, 0.15, 0.2, 1],
                {"itemType": "None", "Name": "Console", "interactionType": "Interact",
                 "eventToInvokeWhenInteract": [call("GameManager.StartPlayStation", target="RoomFlow")]},
                collider=box_collider(position, scale, (-9.9, 0.5, -2.3), (-9.06, 2.03, -0.7)),
                children=[{"name": "Light", "position": [0.3, 0.6, 0.3], "scale": [0.15, 0.3, 0.15],
                           "components": [{"class": "MeshRenderer", "fields": {
                               "mesh": "Sphere", "color": [0.2, 0.6, 1, 1], "emissionColor": [0.2, 0.6, 1, 1],
                               "emissionEnabled": True}}]}])


def tv():
    return {"name": "TV", "position": [-9.9, 1.55, -1.5], "children": [
        block("Frame", (0, 0, 0), (0.08, 0.95, 1.6), [0.08, 0.08, 0.1, 1], collider=False),
        {"name": "Picture", "position": [0.05, 0, 0], "scale": [0.01, 0.85, 1.5], "components": [
            {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.1, 0.2, 0.4, 1],
                                                  "emissionColor": [0.15, 0.3, 0.6, 1], "emissionEnabled": True}}]}]}


def console_camera():
    """The camera that moves up to the screen when the console starts."""
    start, end = (-7.3, 1.6, -1.5), (-9.2, 1.55, -1.5)
    return {"name": "ConsoleCamera", "active": False, "position": list(start), "rotation": [0, -90, 0],
            "components": [
                {"class": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.05, "depth": 5}},
                {"class": "Animator", "fields": {"controller": {
                    "clips": [clip("MoveToScreen", 2.5, [channel("position", [(0, start), (2.5, end)])])],
                    "states": [{"name": "Idle"}, {"name": "StartPlayStation", "clip": "MoveToScreen"}],
                    "defaultState": "Idle"}}}]}


CONSOLE_GAMES = [("StartKnifeHitGame", "house_console_knife_hit"), ("StartCoinDropGame", "house_console_coin_drop"),
                 ("StartSlotMachineGame", "house_console_slot_machine")]


def console_screen():
    """The console's screen over the game: its start picture, then its menu of games."""
    background = {"name": "TVBackground", "active": False, "components": [full(), image("#0B1A3AFF")],
                  "children": [label("Logo", rect(size=(1000, 160)), phrase="house_console_title", size=96,
                                     color="#7FD3FFFF")]}
    buttons = [button(method.replace("Start", "").replace("Game", ""), rect(pos=(0, 150 - 150 * i), size=(560, 120)),
                      [call("GameManager." + method, target="RoomFlow")], phrase=phrase, color="#2B5FA8FF")
               for i, (method, phrase) in enumerate(CONSOLE_GAMES)]
    menu = {"name": "GameMenu", "active": False, "components": [full(), image("#0B1A3AFF")], "children": [
        label("Title", rect((0.5, 1), (0.5, 1), (0, -110), (1000, 120)), phrase="house_console_title", size=72,
              color="#7FD3FFFF"),
        *buttons,
        button("Close", rect(pos=(0, -330), size=(560, 110)), [call("GameManager.ClosePlayStation", target="RoomFlow")],
               phrase="house_console_close", color="#7A2E3AFF")]}
    return {"name": "ConsoleScreen", "layer": UI, "components": [{"class": "Canvas", "fields": {"sortingOrder": 20}},
                                                                 full()],
            "children": [background, menu]}


def box_collider(position, scale, low, high):
    """A BoxCollider of an object at `position` with `scale` that fills the world box
    from corner `low` to corner `high` (the object not turned)."""
    centre = [round(((a + b) / 2 - p) / s, 3) for a, b, p, s in zip(low, high, position, scale)]
    size = [round((b - a) / s, 3) for a, b, s in zip(low, high, scale)]
    return {"class": "BoxCollider", "fields": {"center": centre, "size": size}}


STOVE = (9.4, -3.4)  # x and z of its middle; it is 1 m square and 0.92 m high


def kitchen_stove():
    """The stove's hob: using it asks whether to cook (the HUD's prompt, which checks the
    energy). Its collider wraps the whole stove and its pan, so that the stove is used
    from wherever it is seen; the slicing board's worktop stands beside it."""
    position, scale = (STOVE[0], 0.97, STOVE[1]), (0.8, 0.06, 0.8)
    return item("CookingSpot", position, scale, [0.2, 0.2, 0.22, 1],
                {"itemType": "None", "Name": "CookingSpot", "interactionType": "Interact",
                 "eventToInvokeWhenInteract": [call("GameCanvas.Show_CookingGameWarning")]},
                collider=box_collider(position, scale, (STOVE[0] - 0.51, 0, STOVE[1] - 0.51),
                                      (STOVE[0] + 0.51, 1.16, STOVE[1] + 0.51)),
                children=[{"name": "Pan", "position": [0, 1.5, 0], "scale": [0.6, 1, 0.6], "components": [
                    {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.1, 0.1, 0.1, 1]}}]}])


def room_flow():
    return {"name": "RoomFlow", "components": [{"class": "GameManager", "fields": {
        "cookingGameManager": "Kitchen/CookingGame",
        "playStationTVBackgroundCanvas": "ConsoleScreen/TVBackground",
        "playStationGameCanvas": "ConsoleScreen/GameMenu",
        "playStationStartCamera": "ConsoleCamera",
        "CointDropGameTemplate": "MiniGames/CoinDrop",
        "KnifeHitGameTemplate": "MiniGames/KnifeHit",
        "SlotMachineGameTemplate": "MiniGames/SlotMachine"}}]}


WORKTOP = (7.9, -3.5)  # the slicing board's worktop (1.6 by 0.8, the template's), beside the stove


def kitchen():
    return {"name": "Kitchen", "children": [kitchen_stove(),
                                            {"template": "Cooking/CookingGame", "name": "CookingGame",
                                             "position": [WORKTOP[0], 0, WORKTOP[1]]},
                                            guard("Worktop", WORKTOP, (1.6, 0.8))]}


# --- the night: batteries, charger, teleport ----------------------------------

# Battery spots for the nights, spread over every room (more than the four needed), each
# on a surface the aim reaches from where the player stands (the floor is out of reach
# of an aim 1.5 m long from eyes 1.65 m up).
SPAWN_POINTS = [(-8.9, 0.585, 2.1), (-4.2, 0.685, 3.3), (1.0, 0.885, 1.7), (-7.8, 0.585, 3.1), (9.2, 0.985, 1.0),
                (6.0, 0.835, -0.5), (-7.0, 1.085, 4.9), (1.0, 0.935, 8.3), (8.6, 0.685, 7.2), (-8.4, 0.535, -3.3)]
# The first night's four, laid out by hand.
FIRST_NIGHT = [("Battery", (-6.8, 1.085, 4.7)), ("BatteryBlue", (8.0, 0.685, 7.2)),
               ("BatteryGreen", (9.3, 0.985, -1.8)), ("BatteryRed", (-8.2, 0.585, 2.0))]
NEW_BATTERIES = [("BatteryGreen", [0.35, 0.85, 0.4, 1], "icon_battery"),
                 ("BatteryRed", [0.9, 0.3, 0.3, 1], "icon_battery")]
# The player's room's two (tools/make_player_room.py) and these two.
BATTERY_LOOKS = {"Battery": ([0.95, 0.78, 0.2, 1], "icon_battery"),
                 "BatteryBlue": ([0.3, 0.55, 0.95, 1], "icon_battery_blue"),
                 **{name: (color, icon) for name, color, icon in NEW_BATTERIES}}
# The nights' batteries blink (the player's room's and the charger's pads do not).
NIGHT_BATTERIES = "Night/Batteries/"
FIRST_NIGHT_TASK = 23
NIGHT_BATTERY_TASK = 30
FIRST_NIGHT_PATH = "Night/FirstNightBatteries/"
KEEPER_ID = 4  # the player is 0, the player's room's charger 1


def first_night_battery(name, pos):
    """A battery of the first night: taken only during its task, which offers the hint
    that points at it."""
    color, icon = BATTERY_LOOKS[name]
    node = dict(battery_template(name, color, icon, blink=True), position=list(pos))
    found = next(part for part in node["components"] if part["class"] == "InventoryObject")
    found["fields"].update({"_taskId": FIRST_NIGHT_TASK, "_positionForRewardHint": FIRST_NIGHT_PATH + name})
    return node


def keeper():
    """The charger on the hall's table: it takes the four batteries and reports them placed."""
    pads = [{"name": f"Pad{i}", "position": [-0.36 + 0.24 * i, 0.6, 0]} for i in range(4)]
    return {"name": "BatteryKeeper", "tag": "Item", "layer": ITEM, "position": [-2.2, 0.85, -3.5],
            "scale": [1.0, 0.1, 0.4], "components": [
                {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.22, 0.25, 0.3, 1]}},
                {"class": "BoxCollider"},
                {"class": "Inventory", "fields": {
                    "_id": KEEPER_ID, "_capacity": 4, "_neededObjectiveTags": ["BatteryObject"],
                    "_positions": [f"Night/BatteryKeeper/Pad{i}" for i in range(4)],
                    "_objectiveName": "BatteriesPlaced"}}],
            "children": pads}


def teleport():
    """The bathroom's portal, off Rilo's night round: its glow shows once the batteries
    are placed; stepping in brings the morning (the first one, and every later one)."""
    def area(name, task, objective, script):
        return {"name": name, "components": [
            {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [1.4, 2, 1.4]}},
            {"class": "TaskTriggerArea", "fields": {"_taskId": task, "_objectiveName": objective,
                                                    "_taskScript": script}}]}
    glow = {"name": "Glow", "active": False, "position": [0, -0.95, 0], "scale": [1.3, 0.05, 1.3], "components": [
        {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.15, 0.15, 0.2, 1],
                                              "emissionEnabled": True}},
        {"class": "BlinkEffect", "fields": {"startColor": [0.5, 0.35, 1, 1], "endColor": [0.08, 0.03, 0.3, 1],
                                            "speed": 1}}],
            "children": [{"name": "Column", "position": [0, 18, 0], "scale": [0.6, 18, 0.6], "components": [
                {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.55, 0.4, 1, 0.3],
                                                      "transparent": True, "emissionEnabled": True,
                                                      "emissionColor": [0.3, 0.15, 0.8, 1]}}]}]}
    return {"name": "Teleport", "position": [6.3, 1, 7.8], "components": [
        {"class": "Portal", "fields": {"_portalEffect": "Night/Teleport/Glow"}}],
        "children": [glow, area("FirstMorning", 25, "teleport_first", "Night/Scripts/FirstMorning"),
                     area("EveryMorning", 32, "teleport", "Night/Scripts/EveryMorning")]}


def strange_light():
    """The light in the storage room that draws the player there on the first visit;
    walking into it brings the first night."""
    return {"name": "StrangeLight", "position": [-6.5, 1, 7.5], "children": [
        {"name": "Glow", "position": [0, -0.9, 0], "scale": [0.9, 0.04, 0.9], "components": [
            {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.2, 0.9, 0.7, 1],
                                                  "emissionColor": [0.1, 0.8, 0.6, 1], "emissionEnabled": True}},
            {"class": "Light", "fields": {"type": "Point", "color": [0.3, 1, 0.8, 1], "intensity": 1.2,
                                          "range": 4}}]},
        {"name": "Area", "components": [
            {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 2, 1.6]}},
            {"class": "TaskTriggerArea", "fields": {"_taskId": 22, "_objectiveName": "strange_light",
                                                    "_taskScript": "Night/Scripts/FirstNight"}}]}]}


def scripts():
    """The story steps of the nights, on objects of their own."""
    hide_at_night = ["RiloRoomThings/Console", "Kitchen/CookingSpot"]
    return {"name": "Scripts", "children": [
        {"name": "FirstNight", "components": [{"class": "TaskFindItemsScript", "fields": {
            "_portalEffect": "Night/StrangeLight", "_objectToShow": ["Night/FirstNightBatteries"],
            "_objectToHide": ["Night/StrangeLight"]}}]},
        {"name": "FirstPlaced", "components": [{"class": "TaskPlaceBatteriesScript", "fields": {
            "_portalEffect": "Night/Teleport/Glow", "_playerInventory": "Player"}}]},
        {"name": "FirstMorning", "components": [{"class": "TaskTeleportGoToDayScript", "fields": {
            "_portalEffect": "Night/Teleport/Glow", "_riloManager": "Rilo",
            "_nightSwitcher": "Night/NightSwitcher", "_objectToHide": ["Night/FirstNightBatteries"]}}]},
        {"name": "NightPlaced", "components": [{"class": "TaskPlaceBatteriesScript", "fields": {
            "_portalEffect": "Night/Teleport/Glow", "_playerInventory": "Player"}}]},
        {"name": "EveryMorning", "components": [{"class": "LoopTeleportGoToDayTaskScript", "fields": {
            "_portalEffect": "Night/Teleport/Glow", "_riloManager": "Rilo",
            "_nightSwitcher": "Night/NightSwitcher", "_objectToShow": hide_at_night,
            "_objectToHide": ["Night/LoopBatteryScannerZone"]}}]},
        # A load in the middle of a night: what the night switch changed at nightfall.
        {"name": "NightAgain", "components": [{"class": "InitInterestOfPoint", "fields": {
            "_objectToShow": ["Night/LoopBatteryScannerZone"], "_objectToHide": hide_at_night}}]},
    ] + [{"name": f"NightRestore{task}", "components": [{"class": "TaskTriggerArea", "fields": {
        "_taskId": task, "initOnlyIfTaskAssignedAndNotDone": True, "_taskScript": "Night/Scripts/NightAgain"}}]}
        for task in (30, 31, 32)]}


def trigger(name, pos, size, task, objective):
    return {"name": name, "position": list(pos), "components": [
        {"class": "BoxCollider", "fields": {"isTrigger": True, "size": list(size)}},
        {"class": "TaskTriggerArea", "fields": {"_taskId": task, "_objectiveName": objective}}]}


def story_triggers():
    return {"name": "StoryAreas", "children": [
        trigger("Hall", (0, 1, 0), (4, 2, 5), 20, "rilo_hall"),
        trigger("KitchenArea", (6.5, 1, 0), (4, 2, 5), 21, "rilo_kitchen"),
    ]}


def night():
    spots = [{"name": f"Spot{i}", "position": list(p), "rotation": [0, 37 * i, 0]} for i, p in enumerate(SPAWN_POINTS)]
    first = {"name": "FirstNightBatteries", "active": False,
             "children": [first_night_battery(name, pos) for name, pos in FIRST_NIGHT]}
    return {"name": "Night", "children": [
        {"name": "DayNight", "components": [{"class": "DayNight", "fields": {
            "_directionalLight": "Sun", "_fadeImage": "Night/FadeCanvas/Fade",
            "_dayLightColor": [1, 0.97, 0.92, 1], "_dayIntensity": 0.6,
            "_nightLightColor": [0.15, 0.2, 0.6, 1], "_nightIntensity": 0.15,
            "_dayLights": ["Lamps/Day"], "_nightLights": ["Lamps/Night"]}}]},
        {"name": "FadeCanvas", "layer": UI, "components": [{"class": "Canvas", "fields": {"sortingOrder": 100}}, full()],
         "children": [{"name": "Fade", "active": False, "components": [full(), image([0, 0, 0, 0], raycast=False)]}]},
        {"template": "Markers/ScannerMonitor", "name": "ScannerMonitor", "position": [0.6, 1.5, -3.9]},
        {"name": "ScannerBody", "position": [0.6, 1.5, -3.92], "children": [
            block("Body", (0, 0, 0), (1.2, 0.75, 0.06), [0.1, 0.12, 0.14, 1], collider=False),
            {"name": "ScannerLamp", "position": [0.5, 0.45, 0.05], "scale": [0.08, 0.08, 0.08], "components": [
                {"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.15, 0.15, 0.18, 1],
                                                      "emissionEnabled": True}},
                {"class": "BlinkEffect", "fields": {"startColor": [0.1, 1, 0.4, 1], "endColor": [0, 0.1, 0.02, 1],
                                                    "speed": 2}}]}]},
        keeper(),
        {"name": "LoopBatteryScannerZone", "active": False, "position": [-2.2, 0.02, -2.6], "scale": [1.6, 0.02, 1.2],
         "components": [{"class": "MeshRenderer", "fields": {
             "mesh": "Cylinder", "color": [0.2, 1, 0.5, 0.35], "transparent": True, "emissionEnabled": True,
             "emissionColor": [0, 0.4, 0.15, 1]}}]},
        {"name": "BatterySpawner", "components": [{"class": "BatteryRandomSpawner", "fields": {
            "batteryTemplates": [NIGHT_BATTERIES + name for name in BATTERY_LOOKS],
            "spawnPoints": [f"Night/BatterySpawner/Spot{i}" for i in range(len(SPAWN_POINTS))]}}],
         "children": spots},
        first,
        {"name": "NightSwitcher", "components": [{"class": "NightSwitcher", "fields": {
            "_dayNight": "Night/DayNight", "loopBatteryScannerZone": "Night/LoopBatteryScannerZone",
            "riloManager": "Rilo", "batteryRandomSpawner": "Night/BatterySpawner",
            "scannerMonitor": "Night/ScannerMonitor",
            "_objectToHide": ["RiloRoomThings/Console", "Kitchen/CookingSpot"]}}]},
        strange_light(),
        teleport(),
        scripts(),
    ]}


# --- lights -------------------------------------------------------------------

ROOM_CENTRES = {"RiloRoom": (-6.5, -0.0), "Hall": (0, 0), "Kitchen": (6.5, 0), "Storage": (-5, 6.5),
                "Bathroom": (5, 6.5)}


def lamp(name, x, z, color, intensity, glow):
    return {"name": name, "position": [x, H - 0.3, z], "scale": [0.3, 0.12, 0.3], "components": [
        {"class": "Light", "fields": {"type": "Point", "color": color, "intensity": intensity, "range": 8}},
        {"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": glow, "emissionColor": glow,
                                              "emissionEnabled": True}}]}


def lights():
    day = [lamp(room, x, z, [1, 0.93, 0.82, 1], 1.0, [1, 0.95, 0.85, 1]) for room, (x, z) in ROOM_CENTRES.items()]
    # At night only a few cold lamps burn, enough to make out the rooms.
    night_lamps = [lamp(room, x, z, [0.35, 0.45, 1, 1], 0.55, [0.3, 0.4, 1, 1])
                   for room, (x, z) in ROOM_CENTRES.items() if room in ("Hall", "Kitchen", "Storage")]
    return [
        {"name": "RenderSettings", "components": [{"class": "RenderSettings", "fields": {
            "ambientColor": [0.32, 0.3, 0.38, 1], "ambientIntensity": 1, "fog": True,
            "fogColor": [0.12, 0.12, 0.18, 1], "fogStart": 10, "fogEnd": 45}}]},
        {"name": "Sun", "rotation": [55, -35, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [1, 0.97, 0.92, 1], "intensity": 0.6}}]},
        {"name": "Lamps", "children": [{"name": "Day", "children": day},
                                       {"name": "Night", "active": False, "children": night_lamps}]},
    ]


# --- Rilo, her patrol and the rest of the scene ----------------------------------

PATROL = {"A": (-6.5, 0, 0.5), "B": (6.5, 0, 1.5), "C": (-4.0, 0, 6.0)}


def patrol_points():
    # Rilo's night form walks the children of this object in turn, from B.
    return {"name": "RiloPatrolRoute", "children": [
        {"name": name, "position": list(pos)} for name, pos in PATROL.items()]}


def rilo():
    return {"template": "Rilo/Rilo", "name": "Rilo", "position": RILO_HOME, "rotation": [0, 90, 0]}


def rilo_room_things():
    return {"name": "RiloRoomThings", "children": [console(), tv()]}


# --- the task chains --------------------------------------------------------------

def speech(phrase, speaker="Me", duration=4.0):
    return {"SpeakerName": speaker, "SpeechText": phrase, "duration": duration, "voiceName": phrase}


# The first visit (20-25), then every day and night: 27, 30, 31, 32, and 27 again.
TASKS = [
    ("arrival", {"ID": 20, "Icon": "task_home", "Description": "house_task_arrival", "CoinAmount": 10, "ObjectiveName": "rilo_hall",
                 "ShowMarker": True, "MarkerName": "RiloRoomDoor", "NextTaskIDToAssign": 21,
                 "StartSpeech": speech("house_line_arrival")}),
    ("explore_kitchen", {"ID": 21, "Icon": "task_home", "Description": "house_task_explore", "CoinAmount": 10,
                         "ObjectiveName": "rilo_kitchen", "ShowMarker": True, "MarkerName": "KitchenDoor",
                         "NextTaskIDToAssign": 22, "StartSpeech": speech("house_line_explore")}),
    ("strange_light", {"ID": 22, "Icon": "task_home", "Description": "house_task_strange_light", "CoinAmount": 10,
                       "ObjectiveName": "strange_light", "ShowMarker": True, "MarkerName": "StrangeLight",
                       "NextTaskIDToAssign": 23, "StartSpeech": speech("house_line_strange_light")}),
    ("first_batteries", {"ID": 23, "Icon": "icon_battery", "Description": "house_task_find_batteries", "CoinAmount": 20, "isDay": False,
                         "RemainingAmount": 4, "TotalAmount": 4, "ObjectiveTag": "BatteryObject",
                         "Starting_SceneObject": "BatteryKeeper", "Starting_Event_Name": "Clear",
                         "NextTaskIDToAssign": 24, "StartSpeech": speech("house_line_first_dark", duration=5)}),
    ("first_place", {"ID": 24, "Icon": "icon_battery", "Description": "house_task_place_batteries", "CoinAmount": 20, "isDay": False,
                     "ObjectiveName": "BatteriesPlaced", "ShowMarker": True, "MarkerName": "BatteryKeeper",
                     "End_SceneObject": "FirstPlaced", "End_Event_Name": "StartScript", "NextTaskIDToAssign": 25,
                     "StartSpeech": speech("house_line_charger")}),
    ("first_teleport", {"ID": 25, "Icon": "marker_target", "Description": "house_task_teleport", "CoinAmount": 30, "isDay": False,
                        "ObjectiveName": "teleport_first", "ShowMarker": True, "MarkerName": "Teleport",
                        "Starting_SceneObject": "Teleport", "Starting_Event_Name": "ShowEffect",
                        "NextTaskIDToAssign": 27, "StartSpeech": speech("house_line_portal")}),
    ("day", {"ID": 27, "Icon": "task_home", "Description": "house_task_day", "isReusable": True,
             "StartSpeech": speech("house_line_morning", speaker="Rilo", duration=5)}),
    ("night_batteries", {"ID": 30, "Icon": "icon_battery", "Description": "house_task_find_batteries", "CoinAmount": 20,
                         "isDay": False, "RemainingAmount": 4,
                         "TotalAmount": 4, "ObjectiveTag": "BatteryObject", "Starting_SceneObject": "BatteryKeeper",
                         "Starting_Event_Name": "Clear", "NextTaskIDToAssign": 31,
                         "StartSpeech": speech("house_line_night", duration=5)}),
    ("night_place", {"ID": 31, "Icon": "icon_battery", "Description": "house_task_place_batteries", "CoinAmount": 20,
                     "isDay": False,
                     "ObjectiveName": "BatteriesPlaced", "ShowMarker": True, "MarkerName": "BatteryKeeper",
                     "End_SceneObject": "NightPlaced", "End_Event_Name": "StartScript", "NextTaskIDToAssign": 32}),
    ("night_teleport", {"ID": 32, "Icon": "marker_target", "Description": "house_task_teleport", "CoinAmount": 30,
                        "isDay": False, "ObjectiveName": "teleport",
                        "ShowMarker": True, "MarkerName": "Teleport", "Starting_SceneObject": "Teleport",
                        "Starting_Event_Name": "ShowEffect"}),
]
TASK_FOLDER = "Tasks/RiloRoom/"
# In story order: the trigger manager re-applies their scripts' end states at load.
TRIGGER_AREAS = ["StoryAreas/Hall", "StoryAreas/KitchenArea", "Night/StrangeLight/Area",
                 "Night/Teleport/FirstMorning", "Night/Teleport/EveryMorning"] + [
                     f"Night/Scripts/NightRestore{task}" for task in (30, 31, 32)]


def task_file(name, fields):
    return {"objects": [{"name": name, "components": [{"class": "TaskItem", "fields": dict(
        {"Title": fields["Description"]}, **fields)}]}]}


def story_hud():
    """The shared HUD with the house's own: the hint offer during the nights' battery
    hunts, pointing at the first night's batteries (the later nights' are made at
    nightfall: the hint finds them by the task's tag), and the kitchen's prompt that
    starts the cooking game through the room's flow."""
    return hud_instance([
        {"path": "Offers", "class": "RewardHintManager", "fields": {
            "_tasksWithRewards": [FIRST_NIGHT_TASK, NIGHT_BATTERY_TASK],
            "_inventoryObjects": [FIRST_NIGHT_PATH + name for name, _ in FIRST_NIGHT], "_taskManager": "Managers/TaskManager"}},
        {"path": "CookingGame/Start", "class": "Button", "fields": {"onClick": [
            call("GameManager.StartCookingGame", target="RoomFlow"), call("SetActive", False, "HUD/CookingGame")]}},
    ])


for battery_name, battery_color, battery_icon in NEW_BATTERIES:
    write(f"templates/InventoryItems/{battery_name}.json",
          {"objects": [battery_template(battery_name, battery_color, battery_icon)]})
for battery_name, (battery_color, battery_icon) in BATTERY_LOOKS.items():
    write(f"templates/{NIGHT_BATTERIES}{battery_name}.json",
          {"objects": [battery_template(battery_name, battery_color, battery_icon, blink=True)]})
for task_name, task_fields in TASKS:
    write(f"templates/{TASK_FOLDER}{task_name}.json", task_file(task_name, task_fields))
write("scenes/RiloRoom.json", {"objects": [{"template": "Services"}] + lights() + [
    house(), rilo_room_things(), kitchen(), night(), story_triggers(), patrol_points(), rilo(),
    story_templates.player(story_player(START, LOWEST_FLOOR)), story_map_camera(size=12),
    story_templates.managers(game_manager(night_music="music_night"),
                             story_managers([TASK_FOLDER + name for name, _ in TASKS], TRIGGER_AREAS,
                                            day_night="Night/DayNight")),
    room_flow(), console_camera(), console_screen(), story_hud()]})
