#!/usr/bin/env python3
"""Writes content/scenes/Intro.json: the prologue's evening street as a greybox - houses
on both sides, the player's building with its front door, the bus stop where the key
was lost, a few things to look at, the rain, the three tasks with their trigger areas,
the HUD with the story panels, the player and the map camera. Also writes the empty
street hooks (Street/Seller, Street/Townsfolk) when they are missing (the townsfolk
come from tools/make_townsfolk.py). Run it again
after editing.

The street runs along z; the player starts at its north end looking south (-z), so
the right-hand side is -x: the player's building stands there."""
import os

import scene_kit
import story_templates
from scene_kit import (CONTENT, DOOR, HIGHLIGHT, block, channel, clip, game_manager, guard, hud_instance, item,
                       story_managers, story_map_camera, story_player, trigger_area, write)

# The walkable street: building fronts at x = +-FRONT, end walls at z = +-END.
FRONT, END = 8.0, 30.0
ROAD = 3.5          # half the road's width
CURB = 0.12         # the sidewalks' top
START = [-5.5, CURB, 24.0]
LOWEST_FLOOR = 0.0

ASPHALT = [0.2, 0.2, 0.23, 1]
PAVEMENT = [0.45, 0.44, 0.42, 1]
BRICK = [0.5, 0.3, 0.25, 1]
PLASTER = [0.72, 0.66, 0.56, 1]
GREY = [0.55, 0.56, 0.6, 1]
WOOD = [0.45, 0.3, 0.2, 1]
METAL = [0.3, 0.32, 0.35, 1]
WINDOW_LIT = [1, 0.82, 0.5, 1]
WINDOW_DARK = [0.12, 0.14, 0.2, 1]
FOG = [0.22, 0.22, 0.34, 1]

DOOR_KEY_ID = 1         # the front door's key, lost at the bus stop
DOOR_Z = -4.0           # the front door's middle
DOOR_WIDTH, DOOR_HEIGHT = 1.2, 2.2
NEWSPAPER_BOX_X = 5.2   # straight across the street from the door

TASK_FILES = ["Tasks/Intro/intro_go_home", "Tasks/Intro/intro_find_key", "Tasks/Intro/intro_go_home_with_key"]
TASK_GO_HOME, TASK_FIND_KEY, TASK_GO_HOME_WITH_KEY = 1, 2, 3


def interest_point(name, pos, scale, color, lines):
    """Every interest point stands in the street object. Its line stays 4.5 s and the
    panel closes soon after, not a whole line's time later."""
    return scene_kit.interest_point(name, pos, scale, color, lines, path="Street/" + name, duration=1.2, hide=4.5)


def lit(color):
    return {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": color, "emissionColor": color,
                                                "emissionEnabled": True}}


def windows(name, x_face, z_from, z_to, floors, side, seed):
    """Rows of windows on a facade at x = x_face; `side` is the way the facade faces
    (+1 towards +x), so the panes stand just out of the wall. Most are lit."""
    panes = []
    count = max(1, int((z_to - z_from) // 3))
    step = (z_to - z_from) / count
    for floor in range(floors):
        for i in range(count):
            z = z_from + step * (i + 0.5)
            y = 1.6 + floor * 3.0 + (1.0 if floor else 0.0)
            on = (seed * 7 + floor * 3 + i * 5) % 4 != 0
            panes.append({"name": f"{name}Window{floor}{i}", "position": [x_face + side * 0.02, y, z],
                          "scale": [0.05, 1.3, 1.1],
                          "components": [lit(WINDOW_LIT) if on else
                                         {"class": "MeshRenderer", "fields": {"mesh": "Box", "color": WINDOW_DARK}}]})
    return panes


def house(name, x_from, x_to, z_from, z_to, height, color, seed):
    """A solid house between two x and two z, with windows on its street side."""
    face = x_to if x_from < 0 else x_from
    side = 1 if x_from < 0 else -1
    floors = max(1, int((height - 1) // 3.5))
    body = block(name, ((x_from + x_to) / 2, height / 2, (z_from + z_to) / 2),
                 (x_to - x_from, height, z_to - z_from), color)
    roof = block(name + "Roof", ((x_from + x_to) / 2, height + 0.2, (z_from + z_to) / 2),
                 (x_to - x_from + 0.4, 0.4, z_to - z_from + 0.4), [0.25, 0.2, 0.2, 1], collider=False)
    return [body, roof] + windows(name, face, z_from + 0.5, z_to - 0.5, floors, side, seed)


def ground():
    return [
        block("Road", (0, -0.1, 0), (2 * ROAD, 0.2, 2 * END + 2), ASPHALT),
        block("SidewalkWest", (-(FRONT + ROAD) / 2, CURB / 2 - 0.1, 0), (FRONT - ROAD, CURB + 0.2, 2 * END + 2),
              PAVEMENT),
        block("SidewalkEast", ((FRONT + ROAD) / 2, CURB / 2 - 0.1, 0), (FRONT - ROAD, CURB + 0.2, 2 * END + 2),
              PAVEMENT),
        # Under everything, so that a gap anywhere still has a floor under it.
        block("Underground", (0, -0.6, 0), (60, 0.4, 90), [0.15, 0.15, 0.15, 1]),
    ] + [dict(block(f"Stripe{i}", (0, 0.005, -END + 3 + i * 6), (0.15, 0.01, 2.5), [0.9, 0.9, 0.85, 1],
                    collider=False)) for i in range(10)]


def street_ends():
    """Tall brick walls close both ends; a barrier stands before the southern one."""
    return [
        block("WallNorth", (0, 2.5, END + 0.25), (2 * FRONT + 2, 5, 0.5), BRICK),
        block("WallSouth", (0, 2.5, -END - 0.25), (2 * FRONT + 2, 5, 0.5), BRICK),
        block("Barrier", (0, 0.6, -END + 1.5), (2 * ROAD, 0.25, 0.15), [0.9, 0.5, 0.1, 1]),
        block("BarrierLegLeft", (-ROAD + 0.3, 0.3, -END + 1.5), (0.1, 0.6, 0.4), METAL),
        block("BarrierLegRight", (ROAD - 0.3, 0.3, -END + 1.5), (0.1, 0.6, 0.4), METAL),
    ]


def west_side():
    """The player's building between two houses, alleys closed by gates."""
    return (house("HouseWestNorth", -18, -FRONT, 14, END, 9, PLASTER, 1)
            + [block("GateWestNorth", (-FRONT - 0.1, 1.6, 13), (0.2, 3.2, 2), METAL)]
            + player_building()
            + [block("GateWestSouth", (-FRONT - 0.1, 1.6, -15), (0.2, 3.2, 2), METAL)]
            + house("HouseWestSouth", -18, -FRONT, -END, -16, 7, [0.6, 0.62, 0.66, 1], 2))


def east_side():
    """Houses with a bakery, an open stall place for the seller and the bus stop."""
    stall_north, stall_south = 18.0, 8.0
    return (house("HouseEastNorth", FRONT, 18, stall_north, END, 8, [0.66, 0.58, 0.5, 1], 3)
            + [block("StallBack", (11.1, 1.75, (stall_north + stall_south) / 2), (0.2, 3.5, stall_north - stall_south),
                     [0.4, 0.36, 0.3, 1]),
               block("StallSideNorth", ((FRONT + 11) / 2, 1.75, stall_north - 0.1), (11 - FRONT, 3.5, 0.2),
                     [0.4, 0.36, 0.3, 1]),
               block("StallSideSouth", ((FRONT + 11) / 2, 1.75, stall_south + 0.1), (11 - FRONT, 3.5, 0.2),
                     [0.4, 0.36, 0.3, 1]),
               block("StallFloor", ((FRONT + 11.2) / 2, CURB / 2 - 0.1, (stall_north + stall_south) / 2),
                     (11.2 - FRONT, CURB + 0.2, stall_north - stall_south), PAVEMENT),
               block("StallAwning", (9.3, 3.2, (stall_north + stall_south) / 2), (3.8, 0.1, stall_north - stall_south),
                     [0.7, 0.2, 0.2, 1], collider=False, rotation=(0, 0, -8))]
            + house("HouseEastMiddle", FRONT, 18, -8, stall_south, 10, BRICK, 4)
            + bakery()
            + house("HouseEastSouth", FRONT, 18, -END, -8, 7, [0.58, 0.6, 0.52, 1], 5)
            + bus_stop())


def bakery():
    return [block("BakerySign", (FRONT - 0.1, 3.2, 2), (0.2, 0.6, 3), [0.85, 0.7, 0.4, 1], collider=False),
            interest_point("IntroBakeryWindow", (FRONT - 0.05, 1.4, 2), (0.1, 1.6, 2.6), [0.35, 0.3, 0.22, 1],
                           ["intro_iop_bakery"])]


def bus_stop():
    """A shelter on the east sidewalk across from the player's door, its bench and
    the newspaper box in front of it, where the key slipped out of the bag."""
    z = DOOR_Z
    return [
        block("ShelterBack", (7.6, 1.3, z), (0.1, 2.6, 3.2), [0.6, 0.75, 0.8, 1]),
        block("ShelterRoof", (6.8, 2.65, z), (1.8, 0.1, 3.4), METAL, collider=False),
        block("ShelterPostNorth", (6.0, 1.3, z + 1.6), (0.08, 2.6, 0.08), METAL),
        block("ShelterPostSouth", (6.0, 1.3, z - 1.6), (0.08, 2.6, 0.08), METAL),
        block("BenchSeat", (7.15, CURB + 0.43, z), (0.5, 0.06, 2.4), WOOD),
        block("BenchLegs", (7.15, CURB + 0.2, z), (0.4, 0.4, 2.2), METAL),
        guard("Bench", (7.15, z), (0.5, 2.4), CURB),
        # The bag stood on it while waiting for the bus: the key slipped out there.
        block("NewspaperBox", (NEWSPAPER_BOX_X, CURB + 0.5, z), (0.5, 1.0, 0.6), [0.2, 0.45, 0.3, 1]),
        guard("NewspaperBox", (NEWSPAPER_BOX_X, z), (0.5, 0.6), CURB),
        interest_point("IntroBusTimetable", (6.0, 1.6, z - 2.3), (0.08, 0.9, 0.6), [0.9, 0.9, 0.8, 1],
                       ["intro_iop_timetable"]),
        key(),
    ]


def key():
    """The front door's key on the newspaper box; hidden until the player gets home and
    finds the bag without it. Its collider is larger than the key, so the aim finds it."""
    node = item("IntroKey", (NEWSPAPER_BOX_X, CURB + 1.02, DOOR_Z), (0.2, 0.04, 0.08), [0.95, 0.8, 0.2, 1],
                {"itemType": "Key", "Name": "IntroKey", "interactionType": "Grab",
                 "eventToInvokeWhenInteract": [{"target": "Managers/TaskManager", "method": "TaskManager.CheckTaskByName",
                                                "argument": "IntroKey"}]},
                [{"class": "KeyScript", "fields": {"KeyID": DOOR_KEY_ID}}],
                collider={"class": "BoxCollider", "fields": {"size": [2.5, 6, 5]}})
    node["active"] = False
    return node


def front_door():
    """The building's front door: one wing hinged at its south edge, swinging in."""
    hinge_z = DOOR_Z - DOOR_WIDTH / 2
    panel = {"name": "Panel", "position": [0, 0, DOOR_WIDTH / 2], "scale": [0.06, DOOR_HEIGHT, DOOR_WIDTH - 0.02],
             "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": [0.35, 0.22, 0.15, 1]}}]}
    knob = {"name": "Knob", "position": [0.05, 0, DOOR_WIDTH - 0.1], "scale": [0.05, 0.05, 0.05],
            "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.85, 0.75, 0.3, 1]}}]}
    return {"name": "HomeDoor", "tag": "Item", "layer": DOOR, "position": [-FRONT - 0.15, CURB + DOOR_HEIGHT / 2, hinge_z],
            "components": [
                {"class": "BoxCollider", "fields": {"center": [0, 0, DOOR_WIDTH / 2], "size": [0.08, DOOR_HEIGHT,
                                                                                              DOOR_WIDTH]}},
                HIGHLIGHT,
                {"class": "ItemScript", "fields": {"itemType": "Door", "Name": "HomeDoor", "interactionType": "Open"}},
                {"class": "DoorScript", "fields": {"isLocked": True, "giveLockMessage": True,
                                                   "KeyID_ToOpen": DOOR_KEY_ID}},
                {"class": "Animation", "fields": {"clips": [clip("DoorOpen", 1.0, [channel(
                    "rotation", [(0, (0, 0, 0)), (1.0, (0, -95, 0))])])]}}],
            "children": [panel, knob]}


def player_building():
    """Four storeys over a lit entrance. Behind the front door a closed hallway with the
    stairs up; walking into it with the key takes the player home."""
    x_back, z_south, z_north = -18.0, -14.0, 12.0
    hall_back, hall_south, hall_north = -12.0, DOOR_Z - 1.5, DOOR_Z + 1.5
    height, hall_height = 14.0, 2.8
    door_south, door_north = DOOR_Z - DOOR_WIDTH / 2, DOOR_Z + DOOR_WIDTH / 2
    face = -FRONT - 0.15  # the middle of the 0.3 m front wall
    depth = -FRONT - x_back
    x_mid = (x_back - FRONT) / 2

    def across(name, z_from, z_to, y_from, y_to, x_from=x_back, x_to=-FRONT, color=GREY):
        return block(name, ((x_from + x_to) / 2, (y_from + y_to) / 2, (z_from + z_to) / 2),
                     (x_to - x_from, y_to - y_from, z_to - z_from), color)

    parts = [
        across("BuildingSouth", z_south, hall_south, 0, height),
        across("BuildingNorth", hall_north, z_north, 0, height),
        across("BuildingBack", hall_south, hall_north, 0, height, x_to=hall_back),
        across("BuildingOverHall", hall_south, hall_north, hall_height + CURB, height, x_from=hall_back,
               x_to=-FRONT - 0.3),
        block("BuildingRoof", (x_mid, height + 0.2, (z_south + z_north) / 2), (depth + 0.4, 0.4, z_north - z_south + 0.4),
              [0.22, 0.2, 0.2, 1], collider=False),
        # The front wall of the hallway, around the door.
        block("FrontWallSouth", (face, (hall_height + CURB) / 2, (hall_south + door_south) / 2),
              (0.3, hall_height + CURB, door_south - hall_south), GREY),
        block("FrontWallNorth", (face, (hall_height + CURB) / 2, (door_north + hall_north) / 2),
              (0.3, hall_height + CURB, hall_north - door_north), GREY),
        block("DoorLintel", (face, (CURB + DOOR_HEIGHT + hall_height + CURB) / 2, DOOR_Z),
              (0.3, hall_height - DOOR_HEIGHT, DOOR_WIDTH), GREY),
        block("HallFloor", ((hall_back - FRONT) / 2, CURB / 2 - 0.1, DOOR_Z), (FRONT - hall_back + 0.3, CURB + 0.2,
                                                                             hall_north - hall_south), [0.5, 0.4, 0.3, 1]),
        block("HallStairs", (hall_back + 0.6, CURB + 0.6, DOOR_Z), (1.2, 1.2, hall_north - hall_south - 0.2),
              [0.4, 0.32, 0.26, 1]),
        block("EntranceCanopy", (-FRONT + 0.6, CURB + DOOR_HEIGHT + 0.5, DOOR_Z), (1.2, 0.1, 2.4), METAL,
              collider=False),
        {"name": "EntranceLamp", "position": [-FRONT + 0.4, CURB + DOOR_HEIGHT + 0.3, DOOR_Z], "scale": [0.2, 0.2, 0.2],
         "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [1, 0.9, 0.6, 1],
                                                             "emissionColor": [1, 0.85, 0.5, 1],
                                                             "emissionEnabled": True}},
                        {"class": "Light", "fields": {"type": "Point", "color": [1, 0.8, 0.55, 1], "intensity": 1.4,
                                                      "range": 7}}]},
        {"name": "HallLamp", "position": [(hall_back - FRONT) / 2, CURB + hall_height - 0.4, DOOR_Z],
         "components": [{"class": "Light", "fields": {"type": "Point", "color": [1, 0.85, 0.6, 1], "intensity": 1,
                                                      "range": 5}}]},
        front_door(),
        # A flower tub by the entrance, on the sidewalk just south of the door.
        block("FlowerTub", (-5.5, CURB + 0.3, DOOR_Z - 0.8), (0.9, 0.6, 0.8), [0.4, 0.3, 0.25, 1]),
        guard("FlowerTub", (-5.5, DOOR_Z - 0.8), (0.9, 0.8), CURB),
        {"name": "Flowers", "position": [-5.5, CURB + 0.7, DOOR_Z - 0.8], "scale": [0.7, 0.3, 0.6],
         "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.3, 0.5, 0.25, 1]}}]},
        interest_point("IntroMailboxes", (-FRONT + 0.1, CURB + 1.3, DOOR_Z + 1.6), (0.2, 0.7, 0.8),
                       [0.25, 0.35, 0.5, 1], ["intro_iop_mailboxes"]),
    ]
    return parts + windows("PlayerBuilding", -FRONT, z_south + 0.5, hall_south - 0.5, 4, 1, 6) \
        + windows("PlayerBuildingNorth", -FRONT, hall_north + 0.5, z_north - 0.5, 4, 1, 7)


def street_lamps():
    """Lamps along both sidewalks; the lights sit where the walk goes (a frame lights
    the nearest few only)."""
    lamps = []
    for i, (x, z) in enumerate([(-4.0, 20), (4.0, 12), (-4.0, 4), (4.0, -12), (-4.0, -20)]):
        name = f"StreetLamp{i + 1}"
        lamps += [block(name, (x, 2.2, z), (0.12, 4.4, 0.12), METAL),
                  {"name": name + "Head", "position": [x, 4.45, z], "scale": [0.5, 0.15, 0.5],
                   "components": [lit([1, 0.9, 0.65, 1])]},
                  {"name": name + "Light", "position": [x, 4.2, z], "components": [
                      {"class": "Light", "fields": {"type": "Point", "color": [1, 0.82, 0.55, 1], "intensity": 1.6,
                                                    "range": 11}}]}]
    lamps.append(interest_point("IntroFlickeringLamp", (4.0, 1.4, -12.0), (0.25, 0.5, 0.25), [0.35, 0.37, 0.4, 1],
                                ["intro_iop_lamp"]))
    return lamps


def poster():
    return interest_point("IntroLostCatPoster", (-FRONT + 0.03, 1.6, 8.0), (0.06, 0.8, 0.6), [0.95, 0.95, 0.9, 1],
                          ["intro_iop_poster"])


def town_clock():
    """The town's clock runs in the prologue, a day in four minutes from a quarter past
    seven in the evening, so the townsfolk go home at their hour and come out again at
    theirs while the player is in the street; at night the street lamps are lit."""
    return {"name": "DayNight", "components": [{"class": "DayNightManager", "fields": {
        "sunRiseHour": 6, "sunSetHour": 19, "startHour": 19.25, "speed": 360, "driveClock": True,
        "Sun": "Sun", "daytext": "HUD/GameUI/DayText", "ambienceColorNight": [0.3, 0.3, 0.45, 1],
        "lights": [f"Street/StreetLamp{i + 1}Light" for i in range(5)]}}]}


def rain():
    """The rain falls from a spray high over the player's head, so it is wherever the
    player walks; the weather switches it on and off."""
    return {"name": "Rain", "position": [0, 7, 0], "rotation": [180, 0, 0], "components": [
        {"class": "ParticleSystem", "fields": {
            "playOnAwake": False, "looping": True, "duration": 5, "emissionRate": 1600, "maxParticles": 2500,
            "startLifetime": 0.9, "startSpeed": 6, "startSize": 0.035, "endSize": 0.035, "spreadAngle": 55,
            "gravity": 9, "startColor": [0.8, 0.85, 1, 0.75], "endColor": [0.8, 0.85, 1, 0.45]}},
        # Heard all round the player while it falls, as the spray is.
        {"class": "AudioSource", "fields": {"clip": "rain", "volume": 0.5, "loop": True, "playOnAwake": False}}]}


def triggers():
    """Task 1 ends on the porch; task 3 in the hallway behind the front door."""
    home = trigger_area("HomePorchArea", (-FRONT + 2, 1.5, DOOR_Z), (4, 3, 4), TASK_GO_HOME, "intro_home_reached",
                        {"class": "TaskHomeAreaFoundedScript", "fields": {"key": "Street/IntroKey"}},
                        path="Street/HomePorchArea")
    hall = trigger_area("HallwayArea", (-10.6, 1.5, DOOR_Z), (1.8, 3, 2.8), TASK_GO_HOME_WITH_KEY,
                        "intro_home_with_key", {"class": "TaskKeyFoundedScript"}, path="Street/HallwayArea")
    return [home, hall]


def lighting():
    return [
        {"name": "RenderSettings", "components": [{"class": "RenderSettings", "fields": {
            "ambientColor": [0.3, 0.3, 0.45, 1], "ambientIntensity": 0.7, "fog": True,
            "fogColor": FOG, "fogStart": 12, "fogEnd": 60,
            "skyTopColor": [0.16, 0.2, 0.42, 1], "skyHorizonColor": [0.85, 0.5, 0.38, 1],
            "skyGroundColor": [0.1, 0.1, 0.12, 1]}}]},
        {"name": "Sun", "rotation": [12, 60, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [1, 0.7, 0.5, 1], "intensity": 0.35}}]},
    ]


def scene():
    player = story_player(START, LOWEST_FLOOR)
    player["children"].append(rain())
    # The evening haze behind everything: the fog's colour, so far houses fade into it.
    camera = next(child for child in player["children"] if child["name"] == "Camera")
    camera["components"][0]["fields"].update({"clearFlags": "SolidColor", "backgroundColor": FOG})
    # The street's solid ground is the townsfolk's walking mesh; houses and lamps stand in its way.
    street = {"name": "Street", "components": [{"class": "NavMeshStatic", "fields": {"walkable": True}}],
              "children": ground() + street_ends() + west_side() + east_side() + street_lamps()
              + [poster()] + triggers()}
    intro = {"name": "IntroGameManager", "components": [
        {"class": "IntroGameManager", "fields": {"chapterName": "HUD/ChapterTitle"}},
        {"class": "WeatherManager", "fields": {"rainParticleSystem": "Player/Rain", "rainSound": "Player/Rain",
                                               "weatherChangeInterval": 20}}]}
    head_up = hud_instance([{"path": "ChapterTitle", "active": True}])  # the prologue opens the first chapter
    return {"objects": [
        {"template": "Services"},
        story_templates.managers(game_manager(day_music="music_town"),
                                 story_managers(TASK_FILES, ["Street/HomePorchArea", "Street/HallwayArea"],
                                                assign_on_start=False)),
        intro,
    ] + lighting() + [
        street,
        town_clock(),
        {"template": "Street/Seller", "position": [9.5, CURB, 13.0]},
        {"template": "Street/Townsfolk"},
        story_templates.player(player),
        head_up,
        story_map_camera(size=14),
    ]}


def hooks():
    """The street's empty hooks; other pieces of the game fill them."""
    for name in ("Seller", "Townsfolk"):
        path = os.path.join("templates", "Street", name + ".json")
        if not os.path.exists(os.path.join(CONTENT, path)):
            write(path, {"objects": [{"name": name}]})


if __name__ == "__main__":
    write("scenes/Intro.json", scene())
    hooks()
