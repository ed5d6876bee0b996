"""The player's room as a chapter of the story, for make_player_room.py: its chain of
tasks (written as the task files under content/templates/Tasks/PlayerRoom/), the
points of interest with their lines, the hallway's trigger area and its script, the
smartphone that leads on, and the floor areas where bought pieces may stand.

The chain: read the note -> take the hallway key -> look around the hallway ->
both batteries on the charger -> the pocket money from the desk's drawer while the
phone charges -> play on the phone (scene 3)."""
from scene_kit import interest_point, trigger_area, write

# Task ids of the room: clear of the shared ones (1-3, 10-12, 27, 30-32).
TASK_NOTE, TASK_KEY, TASK_HALLWAY, TASK_BATTERIES, TASK_MONEY, TASK_PHONE = 41, 42, 43, 44, 45, 46

# The objective names the room's things report.
NOTE_READ = "room_note_read"
KEY_TAKEN = "room_hallway_key"
HALLWAY_REACHED = "room_hallway_reached"
BATTERIES_CHARGED = "BatteriesCharged"  # the charger's own, when both pads hold one
MONEY_TAKEN = "room_pocket_money"
PHONE_PLAYED = "room_phone_played"

TASK_FOLDER = "Tasks/PlayerRoom/"


def line(phrase, duration=3.5):
    return {"SpeakerName": "Me", "SpeechText": phrase, "duration": duration, "voiceName": phrase}


def task(name, id_, title, icon, coins, marker, objective, next_id, speech, **more):
    fields = {"ID": id_, "Title": title, "Description": "room_task_" + name, "Icon": icon, "CoinAmount": coins,
              "ShowMarker": True, "MarkerName": marker, "ObjectiveName": objective, "NextTaskIDToAssign": next_id,
              "StartSpeech": line(speech)}
    fields.update(more)
    return "room_" + name, {"objects": [{"name": "room_" + name, "components": [{"class": "TaskItem", "fields": fields}]}]}


TASKS = [
    task("read_note", TASK_NOTE, "Read the note", "task_note", 10, "Note", NOTE_READ, TASK_KEY, "room_line_home"),
    task("hallway_key", TASK_KEY, "Take the hallway key", "task_key", 10, "Cabinet", KEY_TAKEN, TASK_HALLWAY,
         "room_line_key"),
    task("hallway", TASK_HALLWAY, "Look around the hallway", "task_home", 10, "DoorLeft", HALLWAY_REACHED,
         TASK_BATTERIES, "room_line_hallway"),
    task("batteries", TASK_BATTERIES, "Charge the batteries", "icon_battery", 20, "Charger", BATTERIES_CHARGED,
         TASK_MONEY, "room_line_batteries"),
    # The bag pays its own money.
    task("pocket_money", TASK_MONEY, "Find the pocket money", "icon_coin", 0, "Drawer", MONEY_TAKEN, TASK_PHONE,
         "room_line_money"),
    # Its start event hands the phone to the player, also when a restart restores the task.
    task("phone", TASK_PHONE, "Play on the phone", "task_phone", 0, "Smartphone", PHONE_PLAYED, 0, "room_line_phone",
         Starting_SceneObject="PhoneReveal", Starting_Event_Name="AfterScriptEvent"),
]
TASK_FILES = [TASK_FOLDER + name for name, _ in TASKS]


def write_task_files():
    for name, document in TASKS:
        write(f"templates/{TASK_FOLDER}{name}.json", document)


def report(objective):
    """A binding that reports an objective name to the scene's task manager."""
    return {"target": "Managers/TaskManager", "method": "TaskManager.CheckTaskByName", "argument": objective}


# --- points of interest ------------------------------------------------------

def point(name, pos, scale, color, phrase, group="Room/Points", mesh="Box"):
    return interest_point(name, pos, scale, color, [phrase], path=f"{group}/{name}", location="player_room", mesh=mesh)


def room_points():
    return {"name": "Points", "children": [
        point("WardrobeDoors", (-3.23, 1.0, -1.8), (0.04, 1.9, 1.5), [0.64, 0.48, 0.32, 1], "room_iop_wardrobe"),
        point("ChairBack", (-2.5, 1.1, 0.38), (0.5, 0.4, 0.05), [0.55, 0.38, 0.24, 1], "room_iop_chair"),
        # On the side of the bed the room is on, within reach from beside it.
        point("Pillow", (2.5, 0.6, 2.65), (0.6, 0.2, 0.4), [0.95, 0.95, 0.95, 1], "room_iop_pillow"),
        point("FamilyPhoto", (-1.0, 1.6, 2.97), (0.5, 0.35, 0.04), [0.35, 0.55, 0.75, 1], "room_iop_photo"),
        plant(),
    ]}


def plant():
    """A potted plant; its leaves belong to it, and its collider holds pot and leaves, so
    that one aims at what one sees (the pot alone is out of reach below the eyes)."""
    pot = (0.35, 0.2, 0.35)  # the cylinder is two units tall: a pot 40 cm high
    node = point("Plant", (-3.55, 0.2, 2.6), pot, [0.6, 0.35, 0.25, 1], "room_iop_plant", mesh="Cylinder")
    collider = next(part for part in node["components"] if part["class"] == "BoxCollider")
    collider["fields"] = {"center": [0, 1.5, 0], "size": [round(0.5 / pot[0], 3), 5, round(0.5 / pot[2], 3)]}
    next(child for child in node["children"] if child["name"] == "Mark")["position"] = [0, 4.5, 0]  # over the leaves
    node["children"].append({"name": "Leaves", "position": [0, 2.5, 0],
                             "scale": [round(0.5 / pot[0], 3), 3, round(0.5 / pot[2], 3)], "components": [
        {"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [0.25, 0.55, 0.25, 1]}}]})
    return node


def hallway_points():
    """The hallway's points, shown once the hallway is reached (and at every load after)."""
    group = "Room/HallwayPoints"
    return {"name": "HallwayPoints", "active": False, "children": [
        point("CoatHooks", (-0.77, 1.5, -5.0), (0.06, 0.6, 0.7), [0.3, 0.25, 0.35, 1], "room_iop_coats", group),
        point("ShoeRack", (0.6, 0.2, -5.2), (0.35, 0.4, 0.6), [0.45, 0.32, 0.22, 1], "room_iop_shoes", group),
    ]}


# --- the steps that change the room ------------------------------------------

HALLWAY_AREA = "Room/HallwayArea"


def hallway_area(door_wings):
    """Walking into the hallway with the door open: the hallway's points appear, the
    key is used up and the door stays unlocked, also after a restart."""
    script = {"class": "TaskDoorsUnlockedScript", "fields": {
        "_objectToShow": ["Room/HallwayPoints"], "_objectToHide": ["Room/Cabinet/KeySpot"], "_doors": door_wings}}
    return trigger_area("HallwayArea", (0, 1.0, -3.75), (1.4, 2.0, 0.5), TASK_HALLWAY, HALLWAY_REACHED, script,
                        path=HALLWAY_AREA)


def phone_reveal():
    """Hands the phone to the player once the chain reaches it; the money bag, taken by
    then but back in the drawer after a restart, goes."""
    return {"name": "PhoneReveal", "components": [
        {"class": "InitInterestOfPoint", "fields": {"_objectToShow": ["Room/Desk/Smartphone"],
                                                    "_objectToHide": ["Room/Desk/Drawer/BagSpot"]}}]}


def chain_guards():
    """Things taken before their task was given still count when it is: the hallway's
    key from a cabinet opened early, the pocket money from a drawer opened early."""
    return {"name": "ChainGuards", "components": [
        {"class": "TaskDoneIfGone", "fields": {"_taskId": TASK_KEY, "_item": "Room/Cabinet/KeySpot/DoorKey"}},
        {"class": "TaskDoneIfGone", "fields": {"_taskId": TASK_MONEY, "_item": "Room/Desk/Drawer/BagSpot/MoneyBag"}}]}


def resumed(managers):
    """story_managers() with the chain resumed at a load between one task and the next,
    and a task's area entered at once by a player who stands in it when it is given."""
    tasks = next(node for node in managers if node["name"] == "TaskManager")
    # Beside the task manager, on an object of their own: the shared managers keep theirs.
    tasks.setdefault("children", []).append({"name": "Resume", "components": [
        {"class": "TaskChainResume", "fields": {"firstTaskId": TASK_NOTE}}, {"class": "TaskAreasStoodIn"}]})
    return managers


def shop_areas():
    """Free floor where a bought piece may stand: thin triggers just over the floor."""
    areas = [("ShopAreaRug", (0, 0.5), (3.0, 2.0)), ("ShopAreaNorth", (-1.0, 2.3), (1.6, 1.0)),
             ("ShopAreaDesk", (2.2, -1.2), (1.4, 1.2))]
    return {"name": "ShopAreas", "children": [
        {"name": name, "tag": "Shop", "position": [x, 0.25, z], "components": [
            {"class": "BoxCollider", "fields": {"isTrigger": True, "size": [w, 0.5, d]}}]}
        for name, (x, z), (w, d) in areas]}
