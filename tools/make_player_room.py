#!/usr/bin/env python3
"""Writes content/scenes/PlayerRoom.json: the player's flat as a greybox with
one of every kind of thing the player can use, the first-person player, the HUD
and the map camera; and the templates it needs (the inventory items under
content/templates/InventoryItems/, the inventory icon). Run it again after editing."""
import story_templates
from scene_kit import (CEILING, DOOR, HIGHLIGHT, ITEM, RING, battery_template, block, channel, clip,
                       furniture, game_manager, guard, hud_instance, inventory_icon, item, story_managers, story_map_camera,
                       story_player, write)
from furniture import player_room_decor
from player_room_story import (BATTERIES_CHARGED, HALLWAY_AREA, KEY_TAKEN, MONEY_TAKEN, NOTE_READ, PHONE_PLAYED,
                               TASK_FILES, chain_guards, resumed,
                               hallway_area, hallway_points, phone_reveal, report, room_points, shop_areas,
                               write_task_files)

WALL = [0.82, 0.78, 0.7, 1]
WOOD = [0.55, 0.38, 0.24, 1]


HALL_WIDTH, HALL_LENGTH = 1.6, 2.4


def wall(*args):
    """A wall of the room: a poster may hang on it."""
    return dict(block(*args), tag="Wall")


def walkable(part):
    """A floor: ground of the room's walkable mesh (the rest of the room only stands in the way)."""
    part["components"].append({"class": "NavMeshStatic", "fields": {"walkable": True}})
    return part


def hallway(d, h):
    """A closed hallway beyond the door: its floor runs under the door to the room's
    floor, so there is no gap and no way out of the level."""
    start = -d / 2 - 0.2  # the outer face of the door wall
    end = start - HALL_LENGTH
    middle = (start + end) / 2
    side = HALL_WIDTH / 2 + 0.1
    floor_start = -d / 2
    return [
        walkable(block("Hallway", (0, -0.1, (floor_start + end) / 2), (HALL_WIDTH, 0.2, floor_start - end),
                       [0.4, 0.4, 0.42, 1])),
        dict(block("HallwayCeiling", (0, h + 0.1, middle), (HALL_WIDTH, 0.2, HALL_LENGTH), [0.93, 0.93, 0.91, 1]),
             layer=CEILING),
        block("HallwayWallWest", (-side, h / 2, middle), (0.2, h, HALL_LENGTH), WALL),
        block("HallwayWallEast", (side, h / 2, middle), (0.2, h, HALL_LENGTH), WALL),
        block("HallwayEnd", (0, h / 2, end - 0.1), (HALL_WIDTH + 0.4, h, 0.2), WALL),
        block("FrontDoor", (0, 1.05, end + 0.03), (0.9, 2.1, 0.06), WOOD),
    ]


# The lowest floor of the level: the guard on the player counts its fall from here.
LOWEST_FLOOR = 0.0
# Clear of the table and the bed, 0.7 m short of the rug, facing the door wall.
START = [0.9, 0.05, 2.2]


def room():
    w, d, h = 8.0, 6.0, 3.0
    parts = [
        walkable(block("Floor", (0, -0.1, 0), (w, 0.2, d), [0.46, 0.36, 0.28, 1])),
        dict(block("Ceiling", (0, h + 0.1, 0), (w, 0.2, d), [0.93, 0.93, 0.91, 1]), layer=CEILING),
        wall("WallNorth", (0, h / 2, d / 2 + 0.1), (w, h, 0.2), WALL),
        wall("WallEast", (w / 2 + 0.1, h / 2, 0), (0.2, h, d), WALL),
        wall("WallWest", (-w / 2 - 0.1, h / 2, 0), (0.2, h, d), WALL),
        # The south wall with its door frame: two pieces and a lintel over a 1 m gap.
        wall("WallSouthLeft", (-2.25, h / 2, -d / 2 - 0.1), (3.5, h, 0.2), WALL),
        wall("WallSouthRight", (2.25, h / 2, -d / 2 - 0.1), (3.5, h, 0.2), WALL),
        block("DoorLintel", (0, 2.65, -d / 2 - 0.1), (1.0, 0.7, 0.2), WALL),
        block("DoorFrameLeft", (-0.55, 1.15, -d / 2 - 0.1), (0.1, 2.3, 0.3), WOOD),
        block("DoorFrameRight", (0.55, 1.15, -d / 2 - 0.1), (0.1, 2.3, 0.3), WOOD),
    ] + hallway(d, h)
    pieces = [
        furniture("Bed", (2.9, 0.25, 1.9), (1.6, 0.5, 2.2), [0.35, 0.45, 0.7, 1]),
        furniture("TableTop", (-2.5, 0.75, 1.5), (1.6, 0.08, 0.9), WOOD),
        [block("TableLegs", (-2.5, 0.36, 1.5), (1.4, 0.72, 0.7), [0.45, 0.3, 0.2, 1])],
        furniture("Chair", (-2.5, 0.45, 0.6), (0.5, 0.9, 0.5), WOOD),
        [block("Wardrobe", (-3.6, 1.0, -1.8), (0.7, 2.0, 1.6), [0.6, 0.45, 0.3, 1])],
        furniture("Sideboard", (SIDEBOARD[0], SIDEBOARD_HEIGHT / 2, SIDEBOARD[1]), (1.9, SIDEBOARD_HEIGHT, 0.6),
                  [0.5, 0.36, 0.24, 1]),
        [desk()],
        [block("Rug", (0, 0.01, 0.5), (3.0, 0.02, 2.0), [0.7, 0.3, 0.3, 1], collider=False)],
    ]
    furniture_parts = [part for piece in pieces for part in piece]
    doors = [door_wing("DoorLeft", -0.5, 1), door_wing("DoorRight", 0.5, -1)]
    story = [room_points(), hallway_points(), hallway_area(["Room/DoorLeft", "Room/DoorRight"]), phone_reveal(),
             chain_guards(), shop_areas()]
    # Everything in the room stands in the way of a walk on its mesh; the floors are walked on.
    return {"name": "Room", "components": [{"class": "NavMeshStatic", "fields": {"walkable": False}}],
            "children": parts + furniture_parts + doors + [cabinet()] + things() + story}


# --- things the player uses -------------------------------------------------

DOOR_KEY_ID = 1     # the hallway's double door
DRAWER_KEY_ID = 2   # the desk's drawer
def door_wing(name, hinge_x, side):
    """One wing of the hallway's double door, hinged at its outer edge and swinging
    into the hallway. `side` is +1 for the wing whose panel reaches towards +x."""
    width, height = 0.5, 2.1
    panel = {"name": "Panel", "position": [side * width / 2, 0, 0], "scale": [width - 0.02, height, 0.05],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": WOOD}}]}
    knob = {"name": "Knob", "position": [side * (width - 0.07), 0, 0.04], "scale": [0.04, 0.04, 0.04],
            "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.85, 0.75, 0.3, 1]}}]}
    return {"name": name, "tag": "Item", "layer": DOOR, "position": [hinge_x, height / 2, -3.1],
            "components": [
                # Left out of the walkable mesh, so that a way leads through the doorway.
                {"class": "NavMeshStatic", "fields": {"ignoreFromBuild": True}},
                {"class": "BoxCollider", "fields": {"center": [side * width / 2, 0, 0], "size": [width, height, 0.06]}},
                HIGHLIGHT,
                {"class": "ItemScript", "fields": {"itemType": "Door", "Name": "HallwayDoor", "interactionType": "Open"}},
                {"class": "DoorScript", "fields": {"isLocked": True, "giveLockMessage": True, "KeyID_ToOpen": DOOR_KEY_ID}},
                {"class": "Animation", "fields": {"clips": [clip("DoorOpen", 1.0, [channel(
                    "rotation", [(0, (0, 0, 0)), (1.0, (0, side * 95, 0))])])]}}],
            "children": [panel, knob]}


# The cabinet stands on a sideboard against the south wall, away from the door.
SIDEBOARD = (-2.3, -2.7)  # x and z of its middle
SIDEBOARD_HEIGHT = 0.85
CABINET_SIZE = (0.7, 0.8, 0.45)  # width, height, depth
# The sphere it is aimed at through until it opens: its cut through the front's plane
# is a circle a little wider than the front's half diagonal, so that every part of the
# front is in it; centred a metre behind the front, it bulges only a hand's breadth out
# of it (over the sideboard) and the rest lies in the wall and beyond.
CABINET_SPHERE_BEHIND = 1.0  # metres behind the front
CABINET_FRONT_COVER = 0.56   # metres: radius of the cut through the front


def cabinet():
    """A cabinet on the sideboard with the door key inside; its front is what the
    player aims at until it opens."""
    w, h, d = CABINET_SIZE
    front = d / 2 + 0.015  # the door leaf's outer face
    body = [
        block("Back", (0, h / 2, -d / 2 + 0.02), (w, h, 0.04), WOOD),
        block("SideLeft", (-w / 2 + 0.02, h / 2, 0), (0.04, h, d), WOOD),
        block("SideRight", (w / 2 - 0.02, h / 2, 0), (0.04, h, d), WOOD),
        block("Top", (0, h - 0.02, 0), (w, 0.04, d), WOOD),
        block("Bottom", (0, 0.02, 0), (w, 0.04, d), WOOD),
    ]
    door = {"name": "Door", "position": [w / 2, h / 2, d / 2], "children": [
        {"name": "Leaf", "position": [-w / 2, 0, 0], "scale": [w - 0.02, h - 0.02, 0.03],
         "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.62, 0.44, 0.28, 1]}}]},
        {"name": "Knob", "position": [-w + 0.08, 0, 0.03], "scale": [0.04, 0.04, 0.04],
         "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.85, 0.75, 0.3, 1]}}]}]}
    key = item("DoorKey", (-0.1, 0.065, 0.0), (0.2, 0.05, 0.08), [0.95, 0.8, 0.2, 1],
               {"itemType": "Key", "Name": "DoorKey", "interactionType": "Grab",
                "eventToInvokeWhenInteract": [report(KEY_TAKEN)]},
               [{"class": "KeyScript", "fields": {"KeyID": DOOR_KEY_ID}}])
    # Its own holder: once the hallway is open, a restart takes the key away with it.
    key_spot = {"name": "KeySpot", "children": [key]}
    radius = round((CABINET_FRONT_COVER ** 2 + CABINET_SPHERE_BEHIND ** 2) ** 0.5, 3)
    position = [SIDEBOARD[0], SIDEBOARD_HEIGHT, -3.0 + d / 2]
    return {"name": "Cabinet", "tag": "Item", "layer": ITEM, "position": position, "components": [
        {"class": "SphereCollider", "fields": {"center": [0, h / 2, round(front - CABINET_SPHERE_BEHIND, 3)],
                                               "radius": radius}},
        HIGHLIGHT,
        {"class": "ItemScript", "fields": {"itemType": "Cabinet", "Name": "Cabinet", "interactionType": "Open"}},
        {"class": "CabinetScript", "fields": {"itemInCabinet": "Room/Cabinet/KeySpot/DoorKey"}},
        {"class": "Animation", "fields": {"clips": [clip("Open", 0.8, [channel(
            "rotation", [(0, (0, 0, 0)), (0.8, (0, 100, 0))], path="Door")])]}}],
        "children": body + [door, key_spot]}


def desk_drawer():
    """The desk's locked drawer with a money bag in it; its key lies on the table."""
    closed, opened = [0, 0.62, 0.0], [0, 0.62, 0.3]
    bag = item("MoneyBag", (0, 0.07, -0.05), (0.14, 0.12, 0.14), [0.55, 0.45, 0.2, 1],
               {"itemType": "MoneyBag", "Name": "MoneyBag", "interactionType": "Grab",
                "eventToInvokeWhenInteract": [report(MONEY_TAKEN)]},
               [{"class": "GainScript", "fields": {"type": "Money", "amount": 25}}], mesh="Sphere")
    return {"name": "Drawer", "tag": "Item", "layer": ITEM, "position": closed, "components": [
        {"class": "BoxCollider", "fields": {"center": [0, 0, 0.28], "size": [0.7, 0.14, 0.04]}},
        HIGHLIGHT,
        {"class": "ItemScript", "fields": {"itemType": "Drawer", "Name": "DeskDrawer", "interactionType": "Open"}},
        {"class": "DrawerScript", "fields": {"isLocked": True, "KeyID_ToOpen": DRAWER_KEY_ID,
                                             "itemInDrawer": "Room/Desk/Drawer/BagSpot/MoneyBag"}},
        {"class": "Animation", "fields": {"clips": [
            clip("DrawerOpen", 0.5, [channel("position", [(0, closed), (0.5, opened)])]),
            clip("DrawerClose", 0.5, [channel("position", [(0, opened), (0.5, closed)])])]}}],
        "children": [
            {"name": "Front", "position": [0, 0, 0.28], "scale": [0.7, 0.14, 0.03],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.62, 0.44, 0.28, 1]}}]},
            {"name": "Tray", "position": [0, -0.06, 0], "scale": [0.66, 0.02, 0.54],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.45, 0.3, 0.2, 1]}}]},
            # Its own holder: a restart after the bag was taken takes it away with it.
            {"name": "BagSpot", "children": [bag]}]}


def desk():
    # The desk stands against the south wall, its drawer under the top facing the room.
    return {"name": "Desk", "position": [2.9, 0, -2.5], "children": [
        block("Top", (0, 0.78, 0), (1.2, 0.04, 0.6), WOOD),
        block("LegLeft", (-0.55, 0.38, 0), (0.08, 0.76, 0.56), [0.45, 0.3, 0.2, 1]),
        block("LegRight", (0.55, 0.38, 0), (0.08, 0.76, 0.56), [0.45, 0.3, 0.2, 1]),
        guard("Desk", (0, 0), (1.2, 0.6)),
        desk_drawer(),
        smartphone(),
    ]}


def smartphone():
    """The phone on the desk, out of reach until the chain comes to it: its game
    reports the last task and leads on to the mini house."""
    phone = item("Smartphone", (0, 0.81, 0), (0.08, 0.02, 0.16), [0.1, 0.1, 0.12, 1],
                 {"itemType": "None", "Name": "Smartphone", "interactionType": "Interact",
                  "eventToInvokeWhenInteract": [report(PHONE_PLAYED),
                                                {"target": "Room/Desk/Smartphone", "method": "SmartPhone.StartPlay"}]},
                 [{"class": "SmartPhone"}], collider={"class": "BoxCollider", "fields": {"size": [2.5, 4, 1.6]}})
    next(c for c in phone["components"] if c["class"] == "ItemScript")["enabled"] = False
    return phone


BATTERIES = [("Battery", [0.95, 0.78, 0.2, 1], "icon_battery"),
             ("BatteryBlue", [0.3, 0.55, 0.95, 1], "icon_battery_blue")]


def battery(name, pos):
    return {"template": "InventoryItems/" + name, "name": name, "position": list(pos)}


def stand(name, pos, height=1.4):
    return block(name, (pos[0], height / 2, pos[1]), (0.35, height, 0.35), [0.5, 0.5, 0.55, 1])


def keeper():
    """A charger on the wall shelf that takes the two batteries and shows them on its pads."""
    return {"name": "Charger", "tag": "Item", "layer": ITEM, "position": [-3.75, 1.2, -0.4], "components": [
        {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.25, 0.27, 0.3, 1]}},
        {"class": "BoxCollider"},
        {"class": "Inventory", "fields": {"_id": 1, "_capacity": 2, "_neededObjectiveTags": ["BatteryObject"],
                                          "_positions": ["Room/Charger/PadA", "Room/Charger/PadB"],
                                          "_objectiveName": BATTERIES_CHARGED}}],
        "scale": [0.4, 0.1, 0.6],
        "children": [{"name": "PadA", "position": [0, 0.5, -0.25]}, {"name": "PadB", "position": [0, 0.5, 0.25]}]}


def things():
    """One of every kind of thing to use, besides the doors, the cabinet and the desk."""
    table_top = 0.79
    return [
        item("DrawerKey", (-2.9, table_top + 0.03, 1.4), (0.16, 0.04, 0.06), [0.75, 0.75, 0.8, 1],
             {"itemType": "Key", "Name": "DrawerKey", "interactionType": "Grab"},
             [{"class": "KeyScript", "fields": {"KeyID": DRAWER_KEY_ID}}]),
        item("Note", (-2.3, table_top + 0.005, 1.6), (0.21, 0.01, 0.3), [0.96, 0.94, 0.86, 1],
             {"itemType": "Note", "Name": "Note", "interactionType": "Read",
              "eventToInvokeWhenInteract": [report(NOTE_READ)]},
             [{"class": "NoteScript", "fields": {"noteText": "Back soon. The key to the hallway is in the cabinet.",
                                                 "meshRenderer": "Room/Note"}}]),
        item("Apple", (-2.0, table_top + 0.05, 1.3), (0.1, 0.1, 0.1), [0.8, 0.15, 0.1, 1],
             {"itemType": "Food", "Name": "Apple", "interactionType": "Grab"},
             [{"class": "FoodScript", "fields": {"Sprite": "icon_hunger", "FoodAmount": 30}}], mesh="Sphere"),
        # The cylinder is two units tall: a 40 cm bottle, its collider as tall.
        item("Water", (-2.0, table_top + 0.2, 1.7), (0.08, 0.2, 0.08), [0.5, 0.75, 0.95, 1],
             {"itemType": "Drink", "Name": "Water", "interactionType": "Grab"},
             [{"class": "DrinkScript", "fields": {"Sprite": "icon_thirst", "DrinkAmount": 30}}], mesh="Cylinder",
             collider={"class": "BoxCollider", "fields": {"size": [1, 2, 1]}}),
        dirty_spot(),
        # A loose shelf board on the wall, at a height the hammer reaches.
        item("BrokenBoard", (3.95, 1.0, 0.0), (0.06, 0.3, 0.9), [0.4, 0.28, 0.18, 1],
             {"itemType": "ItemToMaintain", "Name": "BrokenBoard", "interactionType": "Build", "NeededHandType": "Build",
              "imageToFill": RING},
             [{"class": "ItemToMaintainScript", "fields": {"durationForMaintain": 6}}]),
        # Old paper stuck to the wall: it crumples and falls.
        # On the free stretch of the west wall, between the charger and the table's corner.
        item("OldPaper", (-3.97, 1.5, 0.35), (0.02, 0.4, 0.3), [0.85, 0.8, 0.65, 1],
             {"itemType": "OldPaper", "Name": "OldPaper", "interactionType": "Remove"},
             [{"class": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}],
             children=[
                 {"name": "Crumple", "components": [{"class": "Animation", "fields": {"clip": "Crumple", "clips": [
                     clip("Crumple", 1.0, [channel("scale", [(0, (1, 1, 1)), (1.0, (1, 0.4, 0.4))], path="Sheet")])]}}],
                  "children": [{"name": "Sheet", "position": [0.6, 0, 0], "scale": [0.5, 0.9, 0.9], "components": [
                      {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.8, 0.75, 0.6, 1]}}]}]},
                 {"name": "Pin", "position": [1, 0.4, 0], "scale": [1, 0.1, 0.1], "components": [
                     {"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.8, 0.1, 0.1, 1]}}]}]),
        box_item("Box", (-1.0, 0.2, -1.5)),
        box_item("Box2", (-1.7, 0.2, -1.4)),
        bin_item((-3.3, 0, 0.9)),
        item("BedItem", (2.9, 0.55, 1.9), (1.6, 0.1, 2.2), [0.4, 0.5, 0.75, 1],
             {"itemType": "Bed", "Name": "Bed", "interactionType": "Sleep"}),
        keeper(),
        guard("Charger", (-3.75, -0.4), (0.4, 0.6)),
        stand("BatteryStand", (0, -4.7)),
        battery("Battery", (0, 1.48, -4.7)),
        # Clear of the shelf board, so that it hides no part of it.
        stand("BlueStand", (3.5, -1.3)),
        battery("BatteryBlue", (3.5, 1.48, -1.3)),
    ]


def dirty_spot():
    """A grimy patch low on the north wall, in reach of the broom, that fades as it is
    swept; a faint slab under the stain gives the highlight its shape."""
    return {"name": "DirtySpot", "tag": "Item", "layer": ITEM, "position": [-0.9, 0.9, 2.98], "components": [
        {"class": "BoxCollider", "fields": {"size": [0.8, 0.6, 0.04]}}, HIGHLIGHT,
        {"class": "ItemScript", "fields": {"itemType": "ItemToMaintain", "Name": "DirtySpot", "interactionType": "Clean",
                                           "NeededHandType": "Clean", "imageToFill": RING,
                                           "sprite": "Room/DirtySpot/Stain"}},
        {"class": "ItemToMaintainScript", "fields": {"durationForMaintain": 4}}],
        "children": [
            {"name": "Slab", "scale": [0.8, 0.6, 0.01], "components": [{"class": "MeshRenderer", "fields": {
                "mesh": "Box", "color": [0.3, 0.22, 0.14, 0.2], "transparent": True}}]},
            {"name": "Stain", "position": [0, 0, -0.012], "components": [
                {"class": "SpriteRenderer", "fields": {"color": [0.25, 0.18, 0.1, 0.9], "size": [0.8, 0.6]}}]}]}


def box_item(name, pos):
    # Both boxes are "Box" to the bin; the object names tell them apart.
    return item(name, pos, (0.4, 0.4, 0.4), [0.7, 0.55, 0.35, 1],
                {"itemType": "Box", "Name": "Box", "interactionType": "Carry"},
                [{"class": "Rigidbody", "fields": {"mass": 2}}, {"class": "BoxScript"}])


def bin_item(pos):
    """A bin whose trigger swallows thrown boxes, showing a flattened box in it for each."""
    def shown(name, y):
        return {"name": name, "active": False, "position": [0, y, 0], "scale": [0.5, 0.05, 0.5],
                "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.7, 0.55, 0.35, 1]}}]}
    return {"name": "Bin", "tag": "Item", "layer": ITEM, "position": list(pos), "components": [
        {"class": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.35, 0], "size": [0.7, 0.7, 0.7]}},
        {"class": "ItemScript", "fields": {"itemType": "Bin", "Name": "Bin", "interactionType": "None"}},
        {"class": "BinScript", "fields": {"Boxes": ["Room/Bin/BoxA", "Room/Bin/BoxB"],
                                          "trashBags": ["Room/Bin/BagA", "Room/Bin/BagB"]}}],
        "children": [
            {"name": "Can", "position": [0, 0.3, 0], "scale": [0.6, 0.6, 0.6],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.3, 0.4, 0.35, 1]}}]},
            shown("BoxA", 0.2), shown("BoxB", 0.28), shown("BagA", 0.36), shown("BagB", 0.44)]}


def day_night():
    # The clock stands at sunrise (the bed allows that moment) and moves only with sleep.
    return {"name": "DayNight", "components": [{"class": "DayNightManager", "fields": {
        "sunRiseHour": 6, "sunSetHour": 20, "daytext": "HUD/GameUI/DayText"}}]}


def lights():
    return [
        {"name": "RenderSettings", "components": [{"class": "RenderSettings", "fields": {
            "ambientColor": [0.35, 0.35, 0.4, 1], "ambientIntensity": 1, "fog": True,
            "fogColor": [0.6, 0.62, 0.68, 1], "fogStart": 8, "fogEnd": 40}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9, 1], "intensity": 0.4}}]},
        {"name": "CeilingLamp", "position": [0, 2.7, 0.5], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.9, 0.75, 1], "intensity": 1.4, "range": 9}},
            {"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [1, 0.95, 0.8, 1],
                                                  "emissionColor": [1, 0.9, 0.7, 1], "emissionEnabled": True}}],
         "scale": [0.25, 0.25, 0.25]},
    ]


for battery_name, battery_color, battery_icon in BATTERIES:
    write(f"templates/InventoryItems/{battery_name}.json",
          {"objects": [battery_template(battery_name, battery_color, battery_icon)]})
write("templates/InventoryIcon.json", {"objects": [inventory_icon()]})
write_task_files()
write("scenes/PlayerRoom.json", {"objects": [{"template": "Services"}] + lights() + [
    room(), player_room_decor(), story_templates.player(story_player(START, LOWEST_FLOOR)), story_map_camera(),
    story_templates.managers(game_manager(), resumed(story_managers(TASK_FILES, [HALLWAY_AREA]))), day_night(),
    hud_instance()]})
