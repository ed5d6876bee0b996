#!/usr/bin/env python3
"""Writes content/templates/Street/Townsfolk.json: the prologue street's townsfolk -
five walkers with their lines, the town's spawn points, walk targets and house doors,
and the clock that sends them home and out again. The template sits at the street's
origin, so every position here is a street position. Run it again after editing."""
from scene_kit import HIGHLIGHT, ITEM, channel, clip, write

CURB = 0.12  # the sidewalks' top

# Where they appear, walk and go in: on both sidewalks and at the crossings.
SPAWNS = [(-5.5, 18), (5.5, -16), (-5.5, -10)]
TARGETS = [(-5.5, 26), (-5.5, 0), (-5.5, -24), (5.5, 24), (5.5, 4), (5.5, -24), (0, -14), (0, 16)]
# A door on the front of each house the townsfolk live in, and the spot before it.
DOORS = [("DoorWestNorth", -8.0, 22.0), ("DoorWestSouth", -8.0, -23.0), ("DoorEastNorth", 8.0, 24.0),
         ("DoorEastMiddle", 8.0, -2.0), ("DoorEastSouth", 8.0, -20.0)]

# name, lines, coat, trousers, hair, height
WALKERS = [
    ("Anna", ["town_anna_1", "town_anna_2"], [0.75, 0.25, 0.3, 1], [0.2, 0.2, 0.3, 1], [0.45, 0.25, 0.1, 1], 1.65),
    ("Boris", ["town_boris_1", "town_boris_2"], [0.25, 0.4, 0.3, 1], [0.3, 0.25, 0.2, 1], [0.15, 0.12, 0.1, 1], 1.85),
    ("Vera", ["town_vera_1", "town_vera_2"], [0.55, 0.45, 0.75, 1], [0.25, 0.25, 0.28, 1], [0.85, 0.85, 0.8, 1], 1.6),
    ("Oleg", ["town_oleg_1", "town_oleg_2"], [0.85, 0.6, 0.2, 1], [0.2, 0.25, 0.4, 1], [0.6, 0.35, 0.15, 1], 1.75),
    ("Mila", ["town_mila_1", "town_mila_2"], [0.3, 0.55, 0.8, 1], [0.35, 0.3, 0.35, 1], [0.1, 0.08, 0.08, 1], 1.55),
]
SKIN = [0.85, 0.68, 0.55, 1]


def part(name, pos, scale, color, mesh="Box"):
    return {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"class": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}]}


def figure(coat, trousers, hair, height):
    """A walker standing on its pivot: legs, coat, arms, head and hair, to its height."""
    s = height / 1.75
    legs = [part(f"Leg{side}", (x * s, 0.42 * s, 0), (0.16 * s, 0.84 * s, 0.18 * s), trousers)
            for side, x in (("L", -0.1), ("R", 0.1))]
    arms = [part(f"Arm{side}", (x * s, 1.12 * s, 0), (0.12 * s, 0.6 * s, 0.14 * s), coat)
            for side, x in (("L", -0.29), ("R", 0.29))]
    return {"name": "Body", "children": legs + arms + [
        part("Coat", (0, 1.12 * s, 0), (0.46 * s, 0.62 * s, 0.28 * s), coat),
        part("Head", (0, 1.58 * s, 0), (0.26 * s, 0.28 * s, 0.26 * s), SKIN, mesh="Sphere"),
        part("Hair", (0, 1.7 * s, -0.02 * s), (0.27 * s, 0.1 * s, 0.26 * s), hair),
        part("Nose", (0, 1.58 * s, 0.13 * s), (0.04 * s, 0.05 * s, 0.05 * s), SKIN)]}


def animator():
    """"Speed" walks the legs; "Talk0" nods, "Talk1" waves."""
    def swing(name, length, degrees):
        half = length / 2
        c = clip(name, length, [
            channel("rotation", [(0, (degrees, 0, 0)), (half, (-degrees, 0, 0)), (length, (degrees, 0, 0))],
                    path="Body/LegL"),
            channel("rotation", [(0, (-degrees, 0, 0)), (half, (degrees, 0, 0)), (length, (-degrees, 0, 0))],
                    path="Body/LegR")])
        c["wrap"] = "Loop"
        return c
    nod = clip("Nod", 0.8, [channel("rotation", [(0, (0, 0, 0)), (0.3, (12, 0, 0)), (0.8, (0, 0, 0))],
                                    path="Body/Head")])
    wave = clip("Wave", 1.0, [channel("rotation", [(0, (0, 0, 0)), (0.3, (0, 0, 150)), (0.6, (0, 0, 120)),
                                                   (1.0, (0, 0, 0))], path="Body/ArmR")])
    speed = {"parameter": "Speed", "mode": "Greater", "threshold": 0.1}
    still = {"parameter": "Speed", "mode": "Less", "threshold": 0.1}
    return {"class": "Animator", "fields": {"controller": {
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Talk0", "type": "Trigger"},
                       {"name": "Talk1", "type": "Trigger"}],
        "clips": [swing("Idle", 2, 0), swing("Walk", 0.9, 22), nod, wave],
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Walk", "conditions": [speed]}]},
            {"name": "Walk", "clip": "Walk", "transitions": [{"to": "Idle", "conditions": [still]}]},
            {"name": "Nod", "clip": "Nod", "transitions": [{"to": "Idle", "conditions": [], "exitTime": 1}]},
            {"name": "Wave", "clip": "Wave", "transitions": [{"to": "Idle", "conditions": [], "exitTime": 1}]}],
        "anyState": [{"to": "Nod", "conditions": [{"parameter": "Talk0", "mode": "If"}]},
                     {"to": "Wave", "conditions": [{"parameter": "Talk1", "mode": "If"}]}],
        "defaultState": "Idle"}}}


def walker(name, lines, coat, trousers, hair, height):
    """One of the townsfolk: spoken to through the aim (an item of type NPC); the
    trigger round them tells when the player has walked off after a talk."""
    return {"name": name, "tag": "Item", "layer": ITEM, "position": [SPAWNS[0][0], CURB, SPAWNS[0][1]],
            "components": [
                {"class": "CapsuleCollider", "fields": {"center": [0, height / 2, 0], "radius": 0.3,
                                                        "height": height}},
                {"class": "SphereCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "radius": 2.5}},
                HIGHLIGHT,
                {"class": "ItemScript", "fields": {"itemType": "NPC", "Name": name, "interactionType": "Talk"}},
                {"class": "NavMeshAgent", "fields": {"speed": 1.15, "acceleration": 4, "angularSpeed": 240,
                                                     "stoppingDistance": 0.6, "radius": 0.35, "height": height}},
                animator(),
                {"class": "CivilianController", "fields": {"Name": "town_name_" + name.lower(),
                                                           "Conversations": lines}}],
            "children": [figure(coat, trousers, hair, height)]}


def door(name, x, z):
    """A house door on the facade; the point before it, on the sidewalk, is where
    the walkers go in."""
    side = 1 if x < 0 else -1
    return {"name": name, "position": [x + side * 0.4, CURB, z], "children": [
        part("Leaf", (-side * 0.37, 1.05, 0), (0.06, 2.1, 1.0), [0.35, 0.22, 0.15, 1]),
        part("Step", (-side * 0.2, -0.06, 0), (0.45, 0.12, 1.3), [0.5, 0.5, 0.5, 1])]}


def point(name, x, z):
    return {"name": name, "position": [x, CURB, z]}


def townsfolk():
    spawns = [point(f"Spawn{i + 1}", x, z) for i, (x, z) in enumerate(SPAWNS)]
    targets = [point(f"Target{i + 1}", x, z) for i, (x, z) in enumerate(TARGETS)]
    doors = [door(name, x, z) for name, x, z in DOORS]
    walkers = [walker(*w) for w in WALKERS]
    return {"name": "Townsfolk", "components": [
        {"class": "CityPointsManager", "fields": {
            "SpawnPoints": ["Townsfolk/Points/" + p["name"] for p in spawns],
            "TargetPoints": ["Townsfolk/Points/" + p["name"] for p in targets],
            "Doors": ["Townsfolk/Doors/" + d["name"] for d in doors]}},
        # Home at half past eight in the evening, out again at eight in the morning:
        # the prologue's clock runs a day in four minutes.
        {"class": "NPCManager", "fields": {"Civilians": ["Townsfolk/People/" + w["name"] for w in walkers],
                                           "GoingOutHour": 8, "GoingHomeHour": 20.5}}],
        "children": [{"name": "Points", "children": spawns + targets},
                     {"name": "Doors", "children": doors},
                     {"name": "People", "children": walkers}]}


if __name__ == "__main__":
    write("templates/Street/Townsfolk.json", {"objects": [townsfolk()]})
