"""The pieces every story scene shares, for the scene generators in this folder:
layers, UI and block helpers, the first-person player, the HUD, the map camera,
the game manager with its sounds, and writing content files."""
import json
import os
import sys

import surfaces

GROUND = 0      # floors, walls and furniture
PLAYER = 9      # the body; not ground, or the ground test would touch itself
UI = 5
CEILING = 10     # hidden from the map camera, which looks down through it
MAP_ONLY = 11    # drawn by the map camera alone (the player's marker)
DOOR = 12        # doors, found by the player's door opener
ITEM = 13        # things to pick up and keepers
BODY_ONLY = 15   # stops bodies, not the aim: the guards over low furniture
ALL = 0xFFFFFFFF
AIM = ALL & ~(1 << PLAYER) & ~(1 << MAP_ONLY) & ~(1 << BODY_ONLY)  # what the player's aim can hit


def rect(amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"class": "UiRect", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                           "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def image(color, sprite=None, fill=None, raycast=True):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if fill:
        fields["fillMethod"] = fill
        fields["fillAmount"] = 1
    return {"class": "Image", "fields": fields}


def text(value="", size=40, align="MiddleCenter", color="#FFFFFFFF", phrase=None):
    parts = [{"class": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color}}]
    if phrase:
        parts.append({"class": "LocalizedText", "fields": {"phrase": phrase}})
    return parts


def label(name, r, **kw):
    return {"name": name, "components": [r] + text(**kw)}


def button(name, r, bindings, caption=None, phrase=None, color="#3A6EA5FF", active=True, size=40):
    node = {"name": name, "components": [r, image(color), {"class": "Button", "fields": {"onClick": bindings}}],
            "children": [label("Label", full(), value=caption or "", phrase=phrase, size=size)]}
    if not active:
        node["active"] = False
    return node


def scaled(node):
    """A line of text that grows with the player's text size (ScaledText)."""
    node["components"].append({"class": "ScaledText"})
    return node


def way_back(node):
    """Marks a button as its panel's way back: Escape and a controller's B press it."""
    for component in node["components"]:
        if component["class"] == "Button":
            component["fields"]["isCancel"] = True
    return node


def call(method, argument=None, target="HUD"):
    binding = {"target": target, "method": method}
    if argument is not None:
        binding["argument"] = argument
    return binding

def sound_switch(path):
    """The sound on/off control: a slider of two values drawn as a switch, as in the menu."""
    return {"name": "SoundSlider", "components": [
        rect(pos=(0, 80), size=(130, 56)), image("#4A4760FF"),
        {"class": "Slider", "fields": {"minValue": 0, "maxValue": 1, "wholeNumbers": True, "value": 1,
                                       "onValueChanged": [call("SoundManager.SwitchSound", target=path)]}},
        {"class": "SoundManager"},
        {"class": "SoundSwitch", "fields": {"knob": path + "/Knob", "stateText": path + "/State"}}],
        "children": [
            label("Label", rect((0, 0.5), (0, 0.5), (-24, 0), (300, 60), (1, 0.5)), phrase="menu_sound",
                  size=36, align="MiddleRight"),
            {"name": "Knob", "components": [rect((1, 0.5), (1, 0.5), (-6, 0), (44, 44), (1, 0.5)),
                                            image("#FFFFFFFF", raycast=False)]},
            label("State", rect((1, 0.5), (1, 0.5), (24, 0), (240, 60), (0, 0.5)), phrase="menu_sound_on",
                  size=36, align="MiddleLeft"),
            {"name": "Hit", "components": [full(), image("#00000000"),
                                           {"class": "Button", "fields": {"onClick": [call("SoundSwitch.Flip", target=path)]}}]},
        ]}



def block(name, pos, scale, color, collider=True, rotation=(0, 0, 0)):
    components = [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": color}}]
    if collider:
        components.append({"class": "BoxCollider"})
    return {"name": name, "layer": GROUND, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": components}


# A jump lifts the feet 1.2 m, and the body climbs 0.3 m steps even in the air: over furniture lower than
# this an unseen guard rises to this height, so that nobody lands on a table, a bed or
# a counter. The aim passes through it, so what stands on the furniture stays in reach.
GUARD_TOP = 1.65  # metres above the floor: over the 1.2 m jump and the 0.3 m step the body still climbs in the air


def guard(name, pos, size, floor=0.0):
    """A body-only box over a footprint (pos and size in x and z) from the floor up to
    GUARD_TOP."""
    return {"name": name + "Guard", "layer": BODY_ONLY, "position": [pos[0], floor + GUARD_TOP / 2, pos[1]],
            "scale": [size[0], GUARD_TOP, size[1]], "components": [{"class": "BoxCollider"}]}


def furniture(name, pos, scale, color, floor=0.0):
    """A piece of furniture as a block (pos is its centre); one that a jump could land on
    gets its guard beside it."""
    top = pos[1] + scale[1] / 2 - floor
    parts = [block(name, pos, scale, color)]
    if top < GUARD_TOP:
        parts.append(guard(name, (pos[0], pos[2]), (scale[0], scale[2]), floor))
    return parts


# --- things the player uses -------------------------------------------------

RING = "HUD/GameUI/WorkRing"  # the work spots' progress ring
HIGHLIGHT = {"class": "Outline", "fields": {"color": [1, 0.85, 0.3, 1], "width": 4}}


def item(name, pos, scale, color, item_fields, parts=(), mesh="Box", rotation=(0, 0, 0), tag="Item",
         collider=None, children=None, layer=ITEM):
    """An object the aim can rest on: mesh, collider, outline and ItemScript."""
    components = [{"class": "MeshRenderer", "fields": {"mesh": mesh, "color": color}},
                  collider or {"class": "BoxCollider"}, HIGHLIGHT,
                  {"class": "ItemScript", "fields": item_fields}] + list(parts)
    node = {"name": name, "tag": tag, "layer": layer, "position": list(pos), "rotation": list(rotation),
            "scale": list(scale), "components": components}
    if children:
        node["children"] = children
    return node


def clip(name, length, channels):
    return {"name": name, "length": length, "channels": channels}


def channel(prop, keys, path=None):
    c = {"property": prop, "keys": [{"time": t, "value": list(v)} for t, v in keys]}
    if path:
        c["path"] = path
    return c


def battery_template(name, color, icon, blink=False):
    """An inventory item: its name is its template's name under InventoryItems/; the
    anchor at its foot is what a keeper puts on its shelf. One the night asks for
    (`blink`) pulses in its own colour, so that it shows in the dark."""
    # The cylinder is two units tall: 8 cm across and 16 cm tall.
    looks = {"mesh": "Cylinder", "color": color}
    parts = []
    if blink:
        looks.update({"emissionEnabled": True, "emissionColor": color})
        parts = [{"class": "BlinkEffect", "fields": {"startColor": color,
                                                     "endColor": [round(c * 0.15, 3) for c in color[:3]] + [1],
                                                     "speed": BATTERY_BLINK_SPEED}}]
    return {"name": name, "tag": "Item", "layer": ITEM, "scale": [0.08, 0.08, 0.08], "components": [
        {"class": "MeshRenderer", "fields": looks},
        # A little larger than the battery, so that it is easy to aim at.
        {"class": "BoxCollider", "fields": {"size": [3, 2.4, 3]}}, HIGHLIGHT,
        {"class": "ItemScript", "fields": {"itemType": "None", "Name": name, "interactionType": "Grab",
                                           "ObjectiveTag": "BatteryObject"}},
        {"class": "InventoryObject", "fields": {"_uiSprite": icon, "_name": name, "_objectiveTag": "BatteryObject"}}]
        + parts, "children": [{"name": "Anchor3D", "position": [0, -1, 0]}]}


BATTERY_BLINK_SPEED = 1.2  # one way per 1/1.2 s: bright to dim and back in under two seconds


def tool(name, color):
    return {"name": name, "active": False, "position": [0.25, -0.25, 0.5], "scale": [0.06, 0.06, 0.3],
            "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": color}},
                           {"class": "Animation", "fields": {"clip": "use", "clips": [
                               {"name": "use", "length": 0.4, "channels": [
                                   {"property": "rotation", "keys": [
                                       {"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [-35, 0, 0]},
                                       {"time": 0.4, "value": [0, 0, 0]}]}]}]}}]}


SKIN = [0.8, 0.6, 0.47, 1]
SLEEVE = [0.28, 0.36, 0.55, 1]


def hand():
    """The right hand seen from above, palm down: a palm, four fingers curled a little,
    a thumb on the inner side and a sleeved forearm."""
    def piece(name, pos, scale, rotation=(0, 0, 0), mesh="Box", color=SKIN):
        return {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
                "components": [{"class": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}]}

    fingers = [piece("Finger" + str(i + 1), (-0.027 + 0.018 * i, 0, 0.078 - abs(i - 1.5) * 0.006),
                     (0.016, 0.018, 0.07 - abs(i - 1.5) * 0.008), rotation=(18, 0, 0)) for i in range(4)]
    return {"name": "Hand", "position": [0.2, -0.2, 0.4], "rotation": [14, -6, 0], "children": [
        piece("Palm", (0, 0, 0), (0.08, 0.024, 0.09)),
        piece("Thumb", (-0.048, -0.004, 0.015), (0.018, 0.018, 0.055), rotation=(0, -38, 0)),
        piece("Forearm", (0.004, -0.006, -0.13), (0.07, 0.09, 0.06), rotation=(90, 0, 0), mesh="Capsule",
              color=SLEEVE),
    ] + fingers}


def player(start, lowest_floor):
    """The player standing at `start`; the fall guard counts falls from `lowest_floor`."""
    return {"name": "Player", "tag": "Player", "layer": PLAYER, "position": list(start),
            "components": [
                {"class": "CharacterController", "fields": {"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8,
                                                            "stepOffset": 0.3}},
                {"class": "FirstPersonController", "fields": {"Camera": "Player/Camera", "GroundLayers": 1,
                                                              "audioSourceWalk": "Player", "playerAnimator": "Player",
                                                              "animation_Hand": "Player/Camera/Hands"}},
                {"class": "AudioSource", "fields": {"clip": "footstep_1", "volume": 0.6, "playOnAwake": False}},
                {"class": "Animator", "fields": {"controller": {
                    "parameters": [{"name": "Walk", "type": "Bool"}],
                    "states": [
                        {"name": "Idle", "transitions": [
                            {"to": "Walking", "conditions": [{"parameter": "Walk", "mode": "If"}]}]},
                        {"name": "Walking", "transitions": [
                            {"to": "Idle", "conditions": [{"parameter": "Walk", "mode": "IfNot"}]}]}]}}},
                {"class": "HeroPlayerScript", "fields": {"firstPersonController": "Player",
                                                         "characterController": "Player",
                                                         "FPSHands": "Player/Camera/Hands", "LayersToCheck": AIM}},
                {"class": "Inventory", "fields": {"_id": 0, "_capacity": 10}},
                {"class": "PlayerCameraLook", "fields": {"_camera": "Player/Camera", "_inventory": "Player",
                                                         "_inventoryObjectLayerMask": 1 << ITEM,
                                                         "_inventoryKeeperLayerMask": 1 << ITEM}},
                {"class": "PlayerDoorOpener", "fields": {"DoorLayer": 1 << DOOR}},
                {"class": "FallGuard", "fields": {"LowestFloor": lowest_floor, "FallDistance": 20}},
            ],
            "children": [{
                "name": "MapMarker", "layer": MAP_ONLY, "position": [0, 2.5, 0], "scale": [0.6, 0.02, 0.6],
                "components": [{"class": "MeshRenderer", "fields": {
                    "mesh": "Cylinder", "color": [1, 0.8, 0.2, 1], "emissionColor": [1, 0.8, 0.2, 1],
                    "emissionEnabled": True}}]}, {
                "name": "Camera", "tag": "MainCamera", "layer": PLAYER, "position": [0, 1.6, 0],
                "components": [
                    {"class": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 100,
                                                   "clearFlags": "Skybox", "cullingMask": ALL & ~(1 << MAP_ONLY)}},
                    {"class": "CameraScript"},
                ],
                "children": [{"name": "Hands", "components": [
                    {"class": "Animation", "fields": {"clip": "sway", "clips": [
                        {"name": "sway", "length": 0.6, "channels": [
                            {"property": "position", "keys": [
                                {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0.01, -0.015, 0]},
                                {"time": 0.6, "value": [0, 0, 0]}]}]}]}},
                    {"class": "FPSHandRotator", "fields": {"Hands_Parent": "Player/Camera/Hands",
                                                           "Wrench": "Player/Camera/Hands/Wrench",
                                                           "Hammer": "Player/Camera/Hands/Hammer",
                                                           "Broom": "Player/Camera/Hands/Broom"}}],
                    "children": [
                        hand(),
                        tool("Wrench", [0.6, 0.6, 0.65, 1]), tool("Hammer", [0.5, 0.35, 0.2, 1]),
                        tool("Broom", [0.8, 0.7, 0.3, 1])]}],
            }]}


def map_camera():
    return {"name": "MapCamera", "active": False, "position": [0, 12, 0], "rotation": [90, 0, 0],
            "components": [{"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 5,
                                                          "depth": 2, "clearFlags": "SolidColor",
                                                          "cullingMask": ALL & ~(1 << CEILING),
                                                          "backgroundColor": [0.1, 0.1, 0.12, 1]}}]}


def bar(name, pos, color, icon):
    # The icon sits left of the bar, so that it hides with the bar's group.
    return {"name": name, "components": [rect((0, 0), (0, 0), pos, (360, 26), (0, 0)), image("#00000080")],
            "children": [{"name": "Fill", "components": [full(), image(color, fill="Horizontal", raycast=False)]},
                         {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (-14, 0), (40, 40), (1, 0.5)),
                                                         image(color, sprite=icon, raycast=False)]}]}


BACKING = "#000000A0"  # behind counters and bars, so they read on a light wall


def backing(name, r):
    return {"name": name, "components": [r, image(BACKING, raycast=False)]}


def icon(name, r, sprite, color):
    return {"name": name, "components": [r, image(color, sprite=sprite, raycast=False)]}


def fading(color, panel):
    """A change notification's clip: shown at once, held a second, faded out
    within the next, then the panel hides itself."""
    def rgba(hex_color, alpha):
        value = [int(hex_color[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        return [round(v, 3) for v in value] + [alpha]
    def keys(hex_color, alpha):
        return [{"time": 0, "value": rgba(hex_color, alpha)}, {"time": 1, "value": rgba(hex_color, alpha)},
                {"time": 1.9, "value": rgba(hex_color, 0)}]
    return {"class": "Animation", "fields": {
        "clip": "Show",
        "clips": [{"name": "Show", "length": 1.9, "channels": [
            {"property": "Image.color", "keys": keys(BACKING, 0.63)},
            {"path": "Text", "property": "Text.color", "keys": keys(color, 1)}]}],
        "onClipEnd": [call("SetActive", False, panel)]}}


def notification(name, pos, color, target):
    return {"name": name, "active": False,
            "components": [rect((1, 1), (1, 1), pos, (200, 72), (1, 1)), image(BACKING, raycast=False),
                           fading(color, target)],
            "children": [label("Text", rect((0, 0), (1, 1), (0, 0), (-32, 0)), value="", size=44,
                               align="MiddleRight", color=color)]}


def hud():
    """The HUD with its panels and the reward offers; the hint offer shows during no task
    unless a scene's copy names its tasks and items (hud_instance)."""
    game_ui = {"name": "GameUI", "components": [full()], "children": [
        # A light dot in a dark ring: it reads on a light wall and in the dark alike.
        {"name": "Crosshair", "components": [rect(size=(20, 20)), image("#FFFFFFFF", sprite="crosshair", raycast=False)]},
        {"name": "CrosshairFilled", "active": False, "components": [rect(size=(32, 32)),
                                                                    image("#FFD54FFF", sprite="crosshair", raycast=False)]},
        {"name": "WorkRing", "active": False, "components": [rect(size=(120, 120)),
                                                             image("#FFFFFFD0", fill="Radial360", raycast=False)]},
        {"name": "InventoryBar", "components": [rect((0.5, 0), (0.5, 0), (-200, 40), (400, 80), (0, 0)),
                                                {"class": "InventoryPanel", "fields": {
                                                    "_inventory": "Player", "_panelItemTemplate": "InventoryIcon"}}]},
        backing("MoneyBacking", rect((1, 1), (1, 1), (-24, -24), (320, 72), (1, 1))),
        icon("MoneyIcon", rect((1, 1), (1, 1), (-276, -32), (56, 56), (1, 1)), "icon_coin", "#FFD54FFF"),
        label("MoneyText", rect((1, 1), (1, 1), (-40, -30), (220, 60), (1, 1)), value="0", size=44, align="MiddleRight",
              color="#FFE082FF"),
        backing("EnergyBacking", rect((1, 1), (1, 1), (-24, -108), (320, 72), (1, 1))),
        icon("EnergyIcon", rect((1, 1), (1, 1), (-276, -116), (56, 56), (1, 1)), "icon_energy", "#80DEEAFF"),
        label("EnergyText", rect((1, 1), (1, 1), (-40, -114), (220, 60), (1, 1)), value="20", size=44,
              align="MiddleRight", color="#80DEEAFF"),
        notification("MoneyNotification", (-360, -24), "#FFE082FF", "HUD/GameUI/MoneyNotification"),
        notification("EnergyNotification", (-360, -108), "#80DEEAFF", "HUD/GameUI/EnergyNotification"),
        backing("VitalsBacking", rect((0, 0), (0, 0), (24, 24), (456, 112), (0, 0))),
        bar("HealthBar", (96, 87), "#E57373FF", "icon_health"),
        bar("StaminaBar", (96, 39), "#81C784FF", "icon_stamina"),
        {"name": "FoodDrink", "components": [rect((0, 0), (0, 0), (24, 148), (456, 100), (0, 0)),
                                             image(BACKING, raycast=False)], "children": [
            dict(bar("HungerBar", (72, 15), "#FFB74DFF", "icon_hunger"), name="Hunger"),
            dict(bar("ThirstBar", (72, 59), "#4FC3F7FF", "icon_thirst"), name="Thirst")]},
        scaled(label("InfoText", rect(pos=(0, -140), size=(1000, 60)), value="", size=36)),
        backing("DayBacking", rect((0.5, 1), (0.5, 1), (0, -36), (240, 58))),
        label("DayText", rect((0.5, 1), (0.5, 1), (0, -40), (300, 50)), value="", size=32),
        scaled(label("GrabHint", rect(pos=(0, -200), size=(600, 50)), value="", size=32)),
        scaled(label("RepairHint", rect(pos=(0, -250), size=(600, 50)), value="", size=32)),
        button("PauseButton", rect((0, 1), (0, 1), (40, -40), (120, 80), (0, 1)), [call("GameCanvas.Click_ButtonPause")],
               caption="II", color="#00000080"),
        button("MapButton", rect((0, 1), (0, 1), (180, -40), (260, 80), (0, 1)), [call("GameCanvas.ToogleMap")],
               caption="Map (M)", phrase="hud_map_button_key", color="#00000080", size=34),
        {"name": "Mobile", "components": [full()], "children": [
            {"name": "JoystickZone", "components": [rect((0, 0), (0.4, 0.6), (0, 0), (0, 0)), image("#FFFFFF08"),
                                                    {"class": "SimpleJoystick", "fields": {
                                                        "JoystickBase": "HUD/GameUI/Mobile/JoystickZone/Base",
                                                        "Stick": "HUD/GameUI/Mobile/JoystickZone/Stick",
                                                        "TouchZone": "HUD/GameUI/Mobile/JoystickZone"}}],
             "children": [
                 {"name": "Base", "components": [rect((0, 0), (0, 0), (260, 300), (220, 220)),
                                                 image("#FFFFFF80", sprite="joystick_base", raycast=False)]},
                 {"name": "Stick", "components": [rect((0, 0), (0, 0), (260, 300), (110, 110)),
                                                  image("#FFFFFFB0", sprite="joystick_stick", raycast=False)]}]},
            {"name": "LookPad", "components": [rect((0.5, 0), (1, 0.8), (0, 0), (0, 0)), image("#FFFFFF04"),
                                               {"class": "Touchpad"}]},
            {"name": "JumpButton", "components": [
                rect((1, 0), (1, 0), (-180, 160), (150, 150)), image("#FFFFFF40", sprite="joystick_stick"),
                {"class": "Button", "fields": {"onClick": [call("FirstPersonController.Jump", target="Player")]}}],
             "children": [icon("Icon", rect(size=(84, 84)), "icon_jump", "#FFFFFFE0")]},
            # Opens the tool panel; named by what it does, a touch screen has no Tab key.
            button("TabButton", rect((1, 0), (1, 0), (-360, 160), (150, 150)), [call("GameCanvas.Click_Tab")],
                   phrase="controls_tools", color="#FFFFFF40", size=24),
        ]},
        # Held, it repeats work steps; tapped, it interacts once.
        {"name": "InteractButton", "active": False, "components": [
            rect((1, 0), (1, 0), (-180, 340), (150, 150)), image("#FFFFFF40"), {"class": "InteractPress"}],
         "children": [label("Label", full(), phrase="controls_interact", size=30)]},
        hint_button(),
    ]}

    def panel(name, color, children, active=False):
        return {"name": name, "active": active, "components": [full(), image(color)], "children": children}

    # Continue keeps its place; the rows are 115 apart to make room for the achievements.
    pause = panel("Pause", "#000000B0", [
        label("Title", rect(pos=(0, 300), size=(800, 120)), phrase="hud_pause", size=72),
        button("Continue", rect(pos=(0, 120), size=(520, 96)), [call("GameCanvas.Click_Continue")], phrase="hud_continue"),
        # The controls page opened last time stays behind: settings open on their first page.
        button("Settings", rect(pos=(0, 5), size=(520, 96)),
               [call("GameCanvas.Click_Settings"), call("SetActive", False, CONTROLS_PAGE)], phrase="hud_settings"),
        achievements_button(),
        button("Restart", rect(pos=(0, -225), size=(520, 96)), [call("GameCanvas.Click_Restart")], phrase="hud_restart"),
        button("MainMenu", rect(pos=(0, -340), size=(520, 96)), [call("GameCanvas.BackToMainMenu")], phrase="hud_main_menu"),
        button("Quit", rect(pos=(0, -455), size=(520, 96)), [call("GameCanvas.Click_BacktoMenu")], phrase="hud_quit"),
    ])
    settings = settings_panel(panel)
    settings["children"] += controls_entry()
    note = panel("Note", "#F3E9D2F0", [
        {"name": "NoteText", "components": [rect(size=(1200, 700))], "children": [
            label("Text", full(), value="", size=40, align="UpperLeft", color="#3E2723FF")]},
    ])
    game_over = panel("GameOver", "#300000E0", [
        label("Title", rect(pos=(0, 200), size=(1200, 160)), phrase="hud_game_over", size=96),
        button("Restart", rect(pos=(0, -40), size=(520, 110)), [call("GameCanvas.Click_Restart")], phrase="hud_restart"),
        button("MainMenu", rect(pos=(0, -170), size=(520, 110)), [call("GameCanvas.BackToMainMenu")], phrase="hud_main_menu"),
    ])
    # The map camera stands over the player and turns with the player's heading: the
    # player is the arrow in the middle, pointing up the map.
    # The task's target is marked where the map camera sees it.
    map_panel = {"name": "Map", "active": False, "components": [full(), {"class": "MapTaskMarker", "fields": {
        "mapCamera": "MapCamera", "marker": "HUD/Map/TaskMarker"}}], "children": [
        icon("TaskMarker", rect(size=(56, 56)), "marker_target", "#FFD54FFF"),
        icon("PlayerHeading", rect(size=(40, 40)), "marker_arrow_up", "#1B1B1BFF"),
        # Below the day label and the warnings, which stay over the map.
        label("Caption", rect((0.5, 1), (0.5, 1), (0, -200), (500, 80)), phrase="hud_map", size=48)]}
    # Above the windows' frames (the shop's title and Close), below the day label and
    # clear of the map and pause buttons beside it.
    warning = {"name": "Warning", "active": False, "components": [rect(pos=(0, 425), size=(880, 70)), image("#C62828E0")],
               "children": [label("Text", full(), value="", size=34)]}
    cooking = panel("CookingGame", "#000000C0", [
        label("Question", rect(pos=(0, 100), size=(1200, 160)), phrase="hud_cooking_prompt", size=44),
        button("Start", rect(pos=(-200, -100), size=(320, 110)), [], phrase="hud_start"),
        button("Close", rect(pos=(200, -100), size=(320, 110)), [call("SetActive", False, "HUD/CookingGame")], phrase="hud_back"),
    ])
    blood = {"name": "Blood", "active": False, "components": [full(), image("#B0000060", raycast=False),
                                                              {"class": "Animation", "fields": {"clips": [
                                                                  {"name": "BloodEffect", "length": 1, "channels": [
                                                                      {"property": "Image.color", "keys": [
                                                                          {"time": 0, "value": [0.7, 0, 0, 0.5]},
                                                                          {"time": 1, "value": [0.7, 0, 0, 0]}]}]}]}}]}
    def fade(name, length, start, end):
        return {"name": name, "length": length, "channels": [{"property": "Image.color", "keys": [
            {"time": 0, "value": [0, 0, 0, start]}, {"time": length, "value": [0, 0, 0, end]}]}]}
    # "Open" opens the eyes as the scene starts; the bed closes them ("GotoSleep") and
    # opens them again ("Blink").
    blink = {"name": "Blink", "components": [full(), image("#000000FF", raycast=False),
                                             {"class": "Animation", "fields": {"clip": "Open", "clips": [
                                                 fade("Open", 1.2, 1, 0), fade("GotoSleep", 2, 0, 1),
                                                 fade("Blink", 2.5, 1, 0)]}}]}
    panels, links = hud_panels({
        "PauseMenu": {"Panel_Pause": "HUD/Pause", "Panel_Settings": "HUD/Settings", "Panel_GameUI": GAME_UI},
        "GameOverScreen": {"Panel_GameOver": "HUD/GameOver", "Panel_GameUI": GAME_UI},
        "MapScreen": {"MapPanel": "HUD/Map", "MapPanelCamera": "MapCamera", "Text_Map": GAME_UI + "/MapButton/Label"},
        "WarningPanel": WARNING_PANEL,
        "HintLines": {"Text_Info": GAME_UI + "/InfoText", "Text_GrabHint": GAME_UI + "/GrabHint",
                      "Text_RepairHint": GAME_UI + "/RepairHint", "Button_Interact": GAME_UI + "/InteractButton"},
        "MoneyCounters": MONEY_COUNTERS,
        "StatusBars": {"Image_Health": GAME_UI + "/HealthBar/Fill", "Image_Stamina": GAME_UI + "/StaminaBar/Fill",
                       "Image_Hungriness": GAME_UI + "/FoodDrink/Hunger/Fill",
                       "Panel_Hungriness": GAME_UI + "/FoodDrink/Hunger",
                       "Image_Thirst": GAME_UI + "/FoodDrink/Thirst/Fill",
                       "Panel_Thirst": GAME_UI + "/FoodDrink/Thirst", "Panel_FoodDrink": GAME_UI + "/FoodDrink"},
        "NoteReader": {"Panel_Note": "HUD/Note", "Panel_Note_Text": "HUD/Note/NoteText", "Panel_GameUI": GAME_UI},
        "ShopWindow": {"Panel_Inventory": INVENTORY_WINDOW},
        "ScreenEffects": {"Image_Sprite_Blood": "HUD/Blood", "image_Blinking": "HUD/Blink"},
        "FoodDrinkList": {"Container_FoodDrink": FOOD_LIST, "Item_FoodDrink": "Equipment/FoodDrinkEntry"},
    })
    return {"name": "HUD", "layer": UI, "components": [
        {"class": "Canvas"}, full(),
        {"class": "GameCanvas", "fields": dict(links, **{
            "Panel_GameUI": GAME_UI, "Crosshair": GAME_UI + "/Crosshair", "CrosshairFilled": GAME_UI + "/CrosshairFilled",
            "Panels_Mobile": [GAME_UI + "/Mobile", LOCATING_INFO + "/Touch"],
            "Button_Build": LOCATING_INFO + "/Touch/BuildButton", "Button_Rotate": LOCATING_INFO + "/Touch/RotateButton",
            "Sprite_Touch": "button_touch",
            "Cooking_Game_Panel": "HUD/CookingGame", "Cooking_Game_Start_button": "HUD/CookingGame/Start"})}],
        # One drawing order, from the bottom: the world's markers, the game's HUD, its
        # popups (the offers sort at 60, over the console screens), the menus (70), and
        # over them the services' dialogs (100) and the ads. The opening blink covers
        # the game, not the pause menu opened during it.
        "children": [panels, hint_markers(), game_ui, map_panel] + shop_hud() + [
            warning, cooking, offers_hud(), note, blood, blink,
            menu(pause), menu(settings), menu(game_over)]}


GAME_UI = "HUD/GameUI"
PANELS = "HUD/Panels"
WARNING_PANEL = {"Panel_WarningPanel": "HUD/Warning", "color_positive": [0.18, 0.55, 0.25, 0.92],
                 "color_negative": [0.78, 0.16, 0.16, 0.92]}
MONEY_COUNTERS = {"Text_Money": GAME_UI + "/MoneyText", "Text_Energy": GAME_UI + "/EnergyText",
                  "Panel_SpendGetNotification": GAME_UI + "/MoneyNotification",
                  "Text_SpendGetNotification": GAME_UI + "/MoneyNotification/Text",
                  "Panel_SpendEnergyNotification": GAME_UI + "/EnergyNotification",
                  "Text_SpendEnergyNotification": GAME_UI + "/EnergyNotification/Text"}


def hud_panels(widgets):
    """The canvas's panels, each a component on its own object under HUD/Panels, which
    stays active so that their timers run while their widgets are hidden; `widgets`
    gives each panel class its fields. Returns the Panels object and the canvas's fields
    that hand each operation to its panel (PauseMenu: "pauseMenu")."""
    node = {"name": "Panels", "children": [{"name": name, "components": [{"class": name, "fields": fields}]}
                                           for name, fields in widgets.items()]}
    links = {name[0].lower() + name[1:]: PANELS + "/" + name for name in widgets}
    return node, links


def hint_markers():
    """The hint offer's marker and arrow: marks on the world, under everything else."""
    return {"template": "Markers/HintMarkers", "name": "HintMarkers"}


def menu(node):
    """A menu sorted on its own canvas, over the popups."""
    node["components"].insert(0, {"class": "Canvas", "fields": {"sortingOrder": MENU_SORTING_ORDER,
                                                                 "overrideSorting": True}})
    return node


MENU_SORTING_ORDER = 70


# --- reward offers, settings and the achievements button ----------------------

OFFERS = "HUD/Offers"
HINT_BUTTON = "HUD/GameUI/HintButton"


def offer_panel(name, title, body, sprite, color):
    """A reward offer over a dimmed screen: what is short, what the video pays (the
    amount beside its icon), and the watch and close buttons of the offer `name`."""
    path = OFFERS + "/" + name
    return {"name": name, "active": False, "components": [full(), image("#000000A0")], "children": [
        {"name": "Box", "components": [rect(size=(1040, 620)), image("#1E2333F4")], "children": [
            label("Title", rect((0.5, 1), (0.5, 1), (0, -80), (960, 100)), phrase=title, size=56),
            label("Body", rect(pos=(0, 90), size=(960, 110)), phrase=body, size=36, color="#DDE3F0FF"),
            icon("Icon", rect(pos=(-150, -30), size=(96, 96)), sprite, color),
            label("Amount", rect(pos=(-80, -30), size=(420, 100), pivot=(0, 0.5)), value="", size=64,
                  align="MiddleLeft", color=color),
            button("Watch", rect(pos=(-250, -210), size=(460, 110)),
                   [call(name + "AdsUI.ShowAdsForMoneyBonus", target=OFFERS)], phrase="offers_watch",
                   color="#2E7D32FF", size=38),
            way_back(button("Close", rect(pos=(250, -210), size=(460, 110)),
                            [call(name + "AdsUI.HidePanel", target=OFFERS)], phrase="offers_no_thanks",
                            color="#4A4760FF", size=38)),
        ]}]}


def hint_button():
    """The hint offer's button, under the task panel: shown during the tasks that have one."""
    return button("HintButton", rect((0, 1), (0, 1), (40, -230), (460, 80), (0, 1)),
                  [call("RewardHintManager.AdsRewardShow", target=OFFERS)], phrase="offers_hint_button",
                  color="#6A4FB0E0", active=False, size=32)


def offers_hud():
    """The reward offers: the no-energy and no-money panels, the hint offer with its own
    arrow and marker, and the three components on one object under the HUD."""
    hint = {"_rewardButtonUI": HINT_BUTTON, "_tasksWithRewards": [], "_inventoryObjects": [],
            "playerInventory": "Player", "arrowIndicator": "HUD/HintMarkers", "markerUIFollow": "HUD/HintMarkers"}
    # Sorted on its own canvas: an offer opens over the console games' screens (50).
    return {"name": "Offers", "components": [
        {"class": "Canvas", "fields": {"sortingOrder": 60, "overrideSorting": True}}, full(),
        {"class": "NoEnergyAdsUI", "fields": {"energyCountText": OFFERS + "/NoEnergy/Box/Amount",
                                              "uiPanel": OFFERS + "/NoEnergy"}},
        {"class": "NoMoneyAdsUI", "fields": {"moneyCountText": OFFERS + "/NoMoney/Box/Amount",
                                             "uiPanel": OFFERS + "/NoMoney"}},
        {"class": "RewardHintManager", "fields": hint}],
        "children": [
            offer_panel("NoEnergy", "offers_no_energy_title", "offers_no_energy_body", "icon_energy", "#80DEEAFF"),
            offer_panel("NoMoney", "offers_no_money_title", "offers_no_money_body", "icon_coin", "#FFE082FF"),
        ]}


def achievements_button():
    path = "HUD/Pause/Achievements"
    node = button("Achievements", rect(pos=(0, -110), size=(520, 96)), [call("AchievementsButton.Open", target=path)],
                  phrase="menu_achievements")
    node["components"].append({"class": "AchievementsButton"})
    return node


VOLUME_ROWS = [("Master", "settings_volume_master"), ("Music", "settings_volume_music"),
               ("Effects", "settings_volume_effects"), ("Voices", "settings_volume_voices")]


def volume_panel(path):
    """The volume sliders, one page over the settings: all sound, music, effects and
    voices, each 0..1 and stored as it moves (VolumeSliders)."""
    rows = []
    for index, (name, phrase) in enumerate(VOLUME_ROWS):
        y = 180 - 110 * index
        rows += [label(name + "Label", rect(pos=(-89, y), size=(520, 60), pivot=(1, 0.5)), phrase=phrase, size=36,
                       align="MiddleRight"),
                 {"name": name + "Slider", "components": [
                     rect(pos=(-65, y), size=(460, 44), pivot=(0, 0.5)), image("#4A4760FF"),
                     {"class": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1}}]}]
    return {"name": "Volumes", "active": False, "components": [
        full(), image("#101018FF"),
        {"class": "VolumeSliders", "fields": {"Slider_" + name: path + "/" + name + "Slider"
                                              for name, _ in VOLUME_ROWS}}],
        "children": [label("Title", rect(pos=(0, 340), size=(800, 120)), phrase="settings_volume", size=72)] + rows + [
            button("Back", rect(pos=(0, -300), size=(520, 110)), [call("SetActive", False, path)], phrase="hud_back")]}


def settings_panel(panel):
    """The settings: the look sensitivity slider (0.2 to 3 times), the menu's sound
    switch and the sound toggle, each stored as it changes (the canvas draws the
    slider's fill and the toggle's tick)."""
    path = "HUD/Settings"

    def row_label(name, y, phrase):
        return label(name, rect(pos=(-89, y), size=(620, 60), pivot=(1, 0.5)), phrase=phrase, size=36,
                     align="MiddleRight")

    sensitivity = {"name": "MouseSlider", "components": [
        rect(pos=(-65, 200), size=(460, 44), pivot=(0, 0.5)), image("#4A4760FF"),
        {"class": "Slider", "fields": {"minValue": 0.2, "maxValue": 3, "value": 1}}]}
    toggle = {"name": "MusicToggle", "components": [
        rect(pos=(-65, -40), size=(64, 64), pivot=(0, 0.5)), image("#4A4760FF"),
        {"class": "Toggle", "fields": {"isOn": True}}]}
    node = panel("Settings", "#101018E0", [
        label("Title", rect(pos=(0, 340), size=(800, 120)), phrase="hud_settings", size=72),
        row_label("MouseLabel", 200, "settings_look_sensitivity"), sensitivity,
        label("MouseValue", rect(pos=(415, 200), size=(160, 60), pivot=(0, 0.5)), value="1.0x", size=36,
              align="MiddleLeft"),
        sound_switch(path + "/SoundSlider"),
        row_label("MusicLabel", -40, "settings_music"), toggle,
        button("VolumeButton", rect(pos=(0, -170), size=(520, 96)), [call("SetActive", True, path + "/Volumes")],
               phrase="settings_volume"),
        button("Close", rect(pos=(0, -300), size=(520, 110)), [call("GameCanvas.Click_Close_Settings")], phrase="hud_back"),
        volume_panel(path + "/Volumes"),
    ])
    node["components"].append({"class": "SettingsScript", "fields": {
        "Slider_Mouse": path + "/MouseSlider", "Toggle_SoundFX": path + "/MusicToggle",
        "Text_MouseValue": path + "/MouseValue"}})
    return node


# --- the controls page, under the settings ------------------------------------

CONTROLS_PAGE = "HUD/Settings/Controls"
CONTROLS_ROW = "Settings/ControlsRow"


def controls_row():
    """One action's row on the controls page: its name, and its key on a button that
    listens for a new one (ControlsPage makes one per action from this template)."""
    root = "ControlsRow"
    return {"objects": [{
        "name": root, "components": [
            rect((0.5, 1), (0.5, 1), (0, 0), (760, 56), (0.5, 1)),
            {"class": "ControlsRow", "fields": {"Text_Action": root + "/Action", "Text_Key": root + "/Key/Label"}}],
        "children": [
            label("Action", rect((0, 0.5), (0, 0.5), (0, 0), (460, 56), (0, 0.5)), value="", size=32,
                  align="MiddleLeft"),
            button("Key", rect((1, 0.5), (1, 0.5), (0, 0), (280, 52), (1, 0.5)), [call("ControlsRow.Click", target=root)],
                   caption="", color="#4A4760FF", size=32),
        ]}]}


def controls_entry():
    """The settings' way to the controls page, and the page itself: the keys on the
    left, the look, text, graphics and language settings on the right. A block of its own, so
    that the settings' other rows keep their places."""
    page = CONTROLS_PAGE

    def side_label(name, y, phrase):
        return label(name, rect(pos=(480, y + 40), size=(700, 44)), phrase=phrase, size=30)

    def side_slider(name, y, low, high):
        return {"name": name, "components": [rect(pos=(440, y), size=(460, 40)), image("#4A4760FF"),
                                             {"class": "Slider", "fields": {"minValue": low, "maxValue": high,
                                                                            "value": 1}}]}

    def graphics_slider(name, y):
        node = side_slider(name, y, 0, 2)
        node["components"][-1]["fields"].update({"wholeNumbers": True, "value": 1})
        return node

    def language(name, x, code, caption):
        node = button(name, rect(pos=(480 + x, -145), size=(220, 70)), [call("GameCanvas.SetCurrentLanguage", code)],
                      caption=caption, color="#4A4760FF", size=32)
        node["components"].append({"class": "LanguageButton", "fields": {"language": code,
                                                                         "selectedColor": "#4A86C5FF"}})
        return node

    controls = {"name": "Controls", "active": False, "components": [
        full(), image("#101018FF"),
        {"class": "ControlsPage", "fields": {"Row_Template": CONTROLS_ROW, "Container_Rows": page + "/Rows",
                                             "Text_Status": page + "/Status"}},
        {"class": "PlayerSettingsBlock", "fields": {
            "Toggle_InvertY": page + "/InvertY", "Slider_PadLook": page + "/PadLook",
            "Text_PadLookValue": page + "/PadLookValue", "Slider_TextSize": page + "/TextSize",
            "Text_TextSizeValue": page + "/TextSizeValue", "Slider_Graphics": page + "/Graphics",
            "Text_GraphicsValue": page + "/GraphicsValue"}}],
        "children": [
            label("Title", rect(pos=(0, 460), size=(800, 100)), phrase="controls_title", size=64),
            {"name": "Rows", "components": [rect(pos=(-420, 380), size=(760, 760), pivot=(0.5, 1))]},
            side_label("InvertYLabel", 320, "settings_invert_y"),
            {"name": "InvertY", "components": [rect(pos=(480, 320), size=(56, 56)), image("#4A4760FF"),
                                               {"class": "Toggle", "fields": {"isOn": False}}]},
            side_label("PadLookLabel", 210, "settings_pad_look"), side_slider("PadLook", 210, 0.2, 3),
            label("PadLookValue", rect(pos=(740, 210), size=(140, 44)), value="1.0x", size=30),
            side_label("TextSizeLabel", 100, "settings_text_size"), side_slider("TextSize", 100, 0.8, 1.6),
            label("TextSizeValue", rect(pos=(740, 100), size=(140, 44)), value="100%", size=30),
            side_label("GraphicsLabel", -10, "settings_graphics"), graphics_slider("Graphics", -10),
            label("GraphicsValue", rect(pos=(760, -10), size=(180, 44)), value="", size=30),
            side_label("LanguageLabel", -120, "settings_language"),
            language("English", -120, "en", "English"), language("Russian", 120, "ru", "Русский"),
            button("Reset", rect(pos=(480, -235), size=(460, 80)), [call("ControlsPage.ResetToDefaults", target=page)],
                   phrase="controls_reset", color="#6A4FB0E0", size=32),
            label("Status", rect(pos=(480, -305), size=(820, 90)), value="", size=28, color="#FFE082FF"),
            label("PadNote", rect(pos=(480, -370), size=(820, 90)), phrase="controls_pad_note", size=24,
                  color="#B0B8C8FF"),
            way_back(button("Back", rect(pos=(0, -470), size=(420, 80)), [call("SetActive", False, page)],
                            phrase="hud_back", size=34)),
        ]}
    # In the corner, out of the way of the settings' own rows.
    open_button = button("ControlsButton", rect((1, 1), (1, 1), (-40, -40), (400, 96), (1, 1)),
                         [call("SetActive", True, page)], phrase="controls_button")
    return [open_button, controls]


AUDIO_CLIPS = {
    "Door_Wooden_Open": "door_wooden_open", "Door_Close": "door_close", "Door_TryOpen": "door_try_open",
    "Door_UnLock": "door_unlock", "Item_Grab": "item_grab", "Item_Close": "item_close",
    "Note_Reading": "note_reading", "Audio_Breathing": "breathing", "Audio_Jump": "jump",
    "Audio_Cabinet_Open": "cabinet_open", "Audio_Drawer_Open": "drawer_open",
    "Audio_PressAndHoldMaintainDone": "maintain_done", "audioClip_ObjectiveCompleted": "objective_completed",
    "audioClip_ObjectiveAssigned": "objective_assigned", "audioClip_Cleaning": "cleaning",
    "audioClip_Reparing": "repairing", "audioClip_Building": "building",
    "audioClip_PaperCrease": ["paper_crease_1", "paper_crease_2", "paper_crease_3"],
    "audioClip_Whistle": "whistle", "audioClip_ClothUp": "cloth_up", "audioClip_Nozh_Vege": "knife_vege",
    "audioClip_Coin": "coin", "audioClip_Eat": "eat", "audioClip_Drink": "drink", "audioClip_Mana": "mana",
}


def game_manager(day_music="music_home", night_music=None):
    """The scene's managers: game, sounds and music (a day loop, and a night one where nights fall)."""
    music = {"dayClip": day_music}
    if night_music:
        music["nightClip"] = night_music
    return {"name": "GameManager", "components": [
        {"class": "AdvancedGameManager", "fields": {
            "CameraMain": "Player/Camera", "controllerType": "PC", "HungrinessActive": False, "ThirstActive": False,
            "StartingMoneyAmount": 0, "StartingEnergyAmount": 20,
            "InteractingKey": "E", "RepairingKey": "R", "GrabbingKey": "G"}},
        {"class": "AudioSource", "fields": {"playOnAwake": False}},
        {"class": "AudioManager", "fields": AUDIO_CLIPS},
        {"class": "MusicPlayer", "fields": music},
    ]}


def inventory_icon():
    return {"name": "InventoryIcon", "components": [
        rect((0, 0.5), (0, 0.5), (0, 0), (72, 72), (0, 0.5)), image("#FFFFFFFF", raycast=False),
        {"class": "InventoryPanelItem", "fields": {"_image": "InventoryIcon"}}]}


# Where generated files go: the content folder, or another one (scripts/check-generated writes a scratch copy).
CONTENT = os.environ.get("RILO_CONTENT_OUT") or os.path.join(os.path.dirname(__file__), "..", "content")


def generator():
    """The script that is running, as a generated file names it ("tools/make_prologue.py")."""
    return "tools/" + os.path.basename(sys.modules["__main__"].__file__)


def write(relative, data):
    """Writes a content file under content/, dressing its surfaces and saying which generator wrote it."""
    surfaces.dress(relative, data)
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump({"generatedBy": generator(), **data}, out, ensure_ascii=False, indent=1)
        out.write("\n")


# --- the story HUD: tasks, speech and markers --------------------------------

TASK_PANEL = "HUD/GameUI/TaskPanel"  # hidden with the game's HUD, under a console game
SPEECH_PANEL = "HUD/SpeechPanel"
SPEECH_TEXT_ME = SPEECH_PANEL + "/Me"
SPEECH_TEXT_RILO = SPEECH_PANEL + "/Rilo"
SPEECH_TEXT_OTHER = SPEECH_PANEL + "/Other"


def task_panel():
    """Where the task manager puts its entries (TaskEntry): top left, under the
    pause and map buttons, one entry high."""
    return {"name": "TaskPanel", "components": [rect((0, 1), (0, 1), (40, -150), (640, 64), (0, 1))]}


def speech_line(name, color, align):
    return {"name": name, "components": [
        rect((0, 0), (1, 1), (0, 0), (-56, -32)),
        {"class": "Text", "fields": {"text": "", "fontSize": 36, "alignment": align, "color": color}},
        {"class": "Typewriter", "fields": {"lettersPerSecond": 40}}, {"class": "ScaledText"}]}


def speech_panel():
    """The spoken line, typed out over a dark band above the inventory bar: the
    player's lines on the left, Rilo's on the right, anyone else's in the middle
    after their name, so one sees who speaks."""
    return {"name": "SpeechPanel", "active": False,
            "components": [rect((0.5, 0), (0.5, 0), (0, 150), (1200, 150), (0.5, 0)), image("#000000B0", raycast=False)],
            "children": [speech_line("Me", "#FFFFFFFF", "MiddleLeft"), speech_line("Rilo", "#FFB3D9FF", "MiddleRight"),
                         speech_line("Other", "#C5E1A5FF", "MiddleCenter")]}


def add_story_hud(hud_node):
    """hud() with the story HUD: the task panel in the game's HUD (so it hides with it),
    the speech panel under the opening blink (so the blink covers it). The task marker
    is the pointer on the player's camera (story_player); the hint markers come with
    the offers."""
    children = hud_node["children"]
    game_ui = next(child for child in children if child.get("name") == "GameUI")
    game_ui["children"].append(task_panel())
    at = next(i for i, child in enumerate(children) if child.get("name") == "Blink")
    hud_node["children"] = children[:at] + [speech_panel()] + children[at:]
    return hud_node


# --- the shared HUD: one template, a copy in every story scene ---------------

HUD_TEMPLATE = "HUD/HUD"
# What the HUD says to objects of the scene around it, by (path inside the HUD, class,
# field, value in a story scene): a template reaches only inside itself, so the template
# leaves these empty and each scene's copy sets them.
SCENE_LINKS = [
    ("Panels/MapScreen", "MapScreen", "MapPanelCamera", "MapCamera"),
    ("Map", "MapTaskMarker", "mapCamera", "MapCamera"),
    ("GameUI/InventoryBar", "InventoryPanel", "_inventory", "Player"),
    ("GameUI/Mobile/JumpButton", "Button", "onClick", [call("FirstPersonController.Jump", target="Player")]),
    ("Offers", "RewardHintManager", "playerInventory", "Player"),
]


def chapter_title():
    """A chapter's name over the opening, faded out; off unless the scene opens a chapter
    (its copy switches it on, and the scene's manager writes the name)."""
    return {"name": "ChapterTitle", "active": False, "components": [
        rect(pos=(0, 200), size=(1400, 160)),
        {"class": "Text", "fields": {"text": "", "fontSize": 96, "alignment": "MiddleCenter", "color": "#FFFFFFFF"}},
        {"class": "Animation", "fields": {"clip": "Fade", "playAutomatically": True,
                                          "onClipEnd": [call("SetActive", False, "HUD/ChapterTitle")],
                                          "clips": [{"name": "Fade", "length": 4, "channels": [
            {"property": "Text.color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 2.5, "value": [1, 1, 1, 1]},
                                                {"time": 4, "value": [1, 1, 1, 0]}]}]}]}}]}


def find_child(node, path):
    for name in path.split("/"):
        node = next(child for child in node["children"] if child.get("name") == name)
    return node


def hud_template():
    """The story HUD as its template holds it: the chapter title under everything, and the
    links to the scene's objects (SCENE_LINKS) left empty."""
    node = add_story_hud(hud())
    node["children"].insert(0, chapter_title())
    for path, cls, field, value in SCENE_LINKS:
        component = next(c for c in find_child(node, path)["components"] if c["class"] == cls)
        component["fields"][field] = [] if isinstance(value, list) else None
    return node


def hud_instance(overrides=()):
    """A story scene's copy of the shared HUD: its links to the scene's player and map
    camera, then `overrides`, what else of the HUD is the scene's own."""
    links = [{"path": path, "class": cls, "fields": {field: value}} for path, cls, field, value in SCENE_LINKS]
    return {"template": HUD_TEMPLATE, "overrides": links + list(overrides)}


def story_player(start, lowest_floor):
    """player() with the task marker's pointer on its camera: disabled until a task
    points it at a target, drawn half a metre above the target and at the screen's edge when
    the target is behind."""
    node = player(start, lowest_floor)
    camera = next(child for child in node["children"] if child["name"] == "Camera")
    camera["components"].append({"class": "TargetPointer", "enabled": False, "fields": {
        "arrow": "marker_arrow_right", "size": 48, "distanceAbove": 0.5}})
    return node


def story_map_camera(size=10, height=30):
    """map_camera() following the player, turned with the player's heading."""
    node = map_camera()
    node["position"] = [0, height, 0]
    node["components"][0]["fields"]["orthographicSize"] = size
    node["components"].append({"class": "Minimap", "fields": {"player": "Player"}})
    return node


def story_managers(task_files, trigger_areas=(), assign_on_start=True, day_night=None):
    """The task manager with the scene's task files ("Tasks/<scene>/<name>"), the speech
    manager on the speech panel and the trigger manager that re-applies the areas'
    scripts (paths, in story order) at load. Progress is kept across loads."""
    tasks = {"TaskTemplate": "TaskEntry", "Panel_Task": TASK_PANEL, "Sprite_Tick": "checkmark",
             "Tasks": list(task_files), "AssignTheTaskOnStart": assign_on_start, "ResetOnStart": False}
    if day_night:
        tasks["_dayNight"] = day_night
    return [
        {"name": "TaskManager", "components": [{"class": "TaskManager", "fields": tasks}]},
        {"name": "SpeechManager", "components": [
            {"class": "AudioSource", "fields": {"playOnAwake": False, "channel": "Voices"}},
            {"class": "SpeechManager", "fields": {
                "_speechTextMe": SPEECH_TEXT_ME, "_speechTextRilo": SPEECH_TEXT_RILO,
                "_typewriterMe": SPEECH_TEXT_ME, "_typewriterRilo": SPEECH_TEXT_RILO,
                "_speechTextOther": SPEECH_TEXT_OTHER, "_typewriterOther": SPEECH_TEXT_OTHER,
                "_audioSource": "Managers/SpeechManager", "speechPanel": SPEECH_PANEL}}]},
        {"name": "TaskTriggerManager", "components": [
            {"class": "TaskTriggerManager", "fields": {"taskTriggerOrderedList": list(trigger_areas)}}]},
    ]


def trigger_area(name, pos, size, task_id, objective, script=None, path=None, extra=()):
    """A task's trigger volume: walking in reports `objective` while task `task_id` is
    the assigned one; `script` (a component dict) runs when that completes the task.
    `path` is the object's path when it is nested."""
    components = [{"class": "BoxCollider", "fields": {"isTrigger": True}},
                  {"class": "TaskTriggerArea", "fields": {"_taskId": task_id, "_objectiveName": objective}}]
    if script:
        components.append(script)
        components[1]["fields"]["_taskScript"] = path or name
    return {"name": name, "position": list(pos), "scale": list(size), "components": components + list(extra)}


def interest_point(name, pos, scale, color, lines, path=None, location="", mesh="Box", camera="Player/Camera",
                   duration=3.5, hide=0):
    """A thing that comments when inspected: aimed at, it shows its outline; E plays its
    lines (phrase names, each its own voice, spoken by the player). A glowing dot hangs
    over it until the first inspection. `path` is the object's path when it is nested."""
    # `hide`: seconds each line stays (0: `duration`); the panel closes `duration` after that.
    speech = [dict({"SpeakerName": "Me", "SpeechText": line, "duration": duration, "voiceName": line},
                   **({"hideDuration": hide} if hide else {})) for line in lines]
    # The dot is a child of the scaled object: undo the scale so it stays a round 12 cm.
    mark = {"name": "Mark", "position": [0, 0.5 + 0.3 / scale[1], 0], "children": [
        {"name": "Dot", "scale": [0.12 / s for s in scale], "components": [{"class": "MeshRenderer", "fields": {
            "mesh": "Sphere", "color": [1, 0.85, 0.3, 1], "emissionColor": [1, 0.8, 0.2, 1],
            "emissionEnabled": True}}]}]}
    path = path or name
    return item(name, pos, scale, color, {
        "itemType": "None", "Name": name, "interactionType": "Interact",
        "eventToInvokeWhenInteract": [call("InterestPoint.Interact", target=path)]},
        [{"class": "InterestPoint", "fields": {"_canvas": path + "/Mark", "_camera": camera, "_speechInfo": speech,
                                               "locationName": location}}], mesh=mesh, children=[mark])


# --- the shop: the seller's window, the tool panel, placing -------------------

HOLOGRAM = 14  # a piece being placed: the placement ray passes through it
SHOP = "HUD/Shop"  # the managers of trading, building and the tool panel
INVENTORY_WINDOW = "HUD/Inventory"
TOOL_PANEL = "HUD/ToolPanel"
LOCATING_INFO = "HUD/LocatingInfo"
FOOD_LIST = TOOL_PANEL + "/FoodList"
EQUIPMENT = ["Equipment/Plant", "Equipment/Lamp", "Equipment/Armchair",
             "Equipment/PosterSun", "Equipment/PosterCat", "Equipment/PosterMountains"]
FOOD_AND_DRINKS = ["Equipment/Food/Apple", "Equipment/Food/Water"]
FRAME = "#2B2B3CF8"
TAB_COLOR = "#3A3A55FF"


def highlight():
    """The lit bar under a tab or a tool button, shown when it is the chosen one."""
    return {"name": "Highlight", "active": False,
            "components": [rect((0, 0), (1, 0), (0, 0), (0, 8), (0.5, 0)), image("#FFD54FFF", raycast=False)]}


def lit_button(name, r, bindings, phrase, color=TAB_COLOR, lit=False, icon_sprite=None, size=36):
    """A button with a highlight frame behind its face (and an icon above its caption)."""
    node = button(name, r, bindings, phrase=phrase, color=color, size=size)
    node["children"].insert(0, highlight())
    if lit:
        node["children"][0]["active"] = True
    if icon_sprite:
        caption = node["children"][-1]
        caption["components"][0] = rect((0, 0), (1, 0), (0, 12), (0, 60), (0.5, 0))
        node["children"].append(icon("Icon", rect((0.5, 1), (0.5, 1), (0, -24), (110, 110), (0.5, 1)), icon_sprite,
                                     "#FFFFFFFF"))
    return node


def page(name, active):
    """One tab's page: the entries laid out in rows from its upper-left corner."""
    return {"name": name, "active": active,
            "components": [rect((0, 0), (1, 1), (0, -80), (-80, -300)), {"class": "EntryGrid", "fields": {
                "columns": 3, "spacing": [24, 24]}}]}


def inventory_window():
    """The window the shop and the player's inventory share: a title, the tabs for
    decorations and posters, their pages and the close button."""
    window = INVENTORY_WINDOW
    frame = window + "/Frame"
    return {"name": "Inventory", "active": False, "components": [full(), image("#000000A0")], "children": [
        # Clear of the money and energy counters in the corner above it.
        {"name": "Frame", "components": [rect(pos=(0, -40), size=(1200, 800)), image(FRAME),
                                         {"class": "PanelInventoryTabsSelector", "fields": {
                                             "Tabs": [frame + "/TabDecorations", frame + "/TabPosters"],
                                             "TabContents": [frame + "/Decorations", frame + "/Posters"]}}],
         "children": [
             label("Title", rect((0.5, 1), (0.5, 1), (0, -60), (900, 90)), value="", size=56),
             lit_button("TabDecorations", rect((0, 1), (0, 1), (200, -160), (320, 76)),
                        [call("PanelInventoryTabsSelector.Select", 0, frame)], "shop_tab_decorations", lit=True),
             lit_button("TabPosters", rect((0, 1), (0, 1), (544, -160), (320, 76)),
                        [call("PanelInventoryTabsSelector.Select", 1, frame)], "shop_tab_posters"),
             page("Decorations", True),
             page("Posters", False),
             button("Close", rect((1, 1), (1, 1), (-110, -60), (170, 76)), [call("GameCanvas.Hide_Panel_SellerShop")],
                    phrase="shop_close", color="#8E3B3BFF", size=34),
         ]}]}


def tool_panel():
    """The tool panel: the free hand, the hammer (which opens the inventory to build
    from), the wrench and the broom; below them the stored food and drink."""
    choices = [("Free", 1, "tool_free", "shop_tool_free"), ("Build", 2, "tool_build", "shop_tool_build"),
               ("Fix", 3, "tool_repair", "shop_tool_repair"), ("Clean", 4, "tool_clean", "shop_tool_clean")]
    buttons = [lit_button("Button" + name, rect(pos=(-345 + 230 * i, 60), size=(200, 200)),
                          [call("MechanicSelectionManager.Click_Select_Mechanic", number, SHOP)], phrase,
                          icon_sprite=sprite, size=30)
               for i, (name, number, sprite, phrase) in enumerate(choices)]
    return {"name": "ToolPanel", "active": False, "components": [rect(size=(1040, 600)), image(FRAME)], "children": [
        label("Title", rect((0.5, 1), (0.5, 1), (0, -56), (800, 80)), phrase="shop_tools", size=50),
        button("Close", rect((1, 1), (1, 1), (-70, -56), (90, 76)),
               [call("MechanicSelectionManager.Toogle_Panel_MechanicSelectionForSure", target=SHOP)], caption="X",
               color="#8E3B3BFF", size=40),
    ] + buttons + [
        {"name": "FoodList", "components": [rect((0, 0), (1, 0), (0, 30), (-60, 130), (0.5, 0)),
                                            {"class": "EntryGrid", "fields": {"columns": 3, "spacing": [20, 20]}}]},
    ]}


def locating_info():
    """Help while a piece is being placed; on phones the place, turn and cancel buttons."""
    inventory = SHOP
    # Above the speech band, beside the tool button's column.
    touch = [
        button(name, rect((1, 0), (1, 0), (x, 400), (160, 150)), [call("InventoryManager." + method, target=inventory)],
               phrase=phrase, color="#3A6EA5D0", size=28)
        for name, x, method, phrase in (("BuildButton", -360, "Click_Button_Locate", "shop_place"),
                                        ("RotateButton", -540, "Click_Button_Rotate", "shop_turn"),
                                        ("CancelButton", -720, "CancelLocating", "shop_cancel"))]
    return {"name": "LocatingInfo", "active": False, "components": [full()], "children": [
        {"name": "Help", "components": [rect((0.5, 1), (0.5, 1), (0, -250), (1200, 70)), image("#000000A0", raycast=False)],
         "children": [label("Text", full(), phrase="shop_locating_help", size=30)]},
        {"name": "Touch", "components": [full()], "children": touch},
    ]}


def shop_managers():
    """The managers of the shop, always active (the window and panels they run are not)."""
    return {"name": "Shop", "components": [
        {"class": "InventoryManager", "fields": {
            "Equipments": EQUIPMENT, "EquipmentUITemplate": "Equipment/EquipmentEntry",
            "Container_Decoration": INVENTORY_WINDOW + "/Frame/Decorations",
            "Container_Poster": INVENTORY_WINDOW + "/Frame/Posters",
            "Title": INVENTORY_WINDOW + "/Frame/Title",
            "layermask": AIM & ~(1 << HOLOGRAM) & ~(1 << UI), "Panel_LocatingInfo": LOCATING_INFO,
            "buildParticle": "Equipment/BuildEffect", "FoodAndDrinks": FOOD_AND_DRINKS, "HologramLayer": HOLOGRAM,
            "DefaultLayer": GROUND}},
        {"class": "MechanicSelectionManager", "fields": {
            "Panel_MechanicSelection": TOOL_PANEL, "Button_Free": TOOL_PANEL + "/ButtonFree",
            "Button_Build": TOOL_PANEL + "/ButtonBuild", "Button_Fix": TOOL_PANEL + "/ButtonFix",
            "Button_Clean": TOOL_PANEL + "/ButtonClean"}}]}


def shop_hud():
    """The HUD's children for trading and building, in drawing order: the managers,
    the placing help, the inventory window and the tool panel."""
    return [shop_managers(), locating_info(), inventory_window(), tool_panel()]
