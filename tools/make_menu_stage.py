#!/usr/bin/env python3
"""Writes the main menu's stage (content/templates/Menu/MenuStage.json): a corner of
Rilo's room at night, lit by a lamp, with Rilo in her worn look turning a little
as she waits, seen by a camera that sways slowly behind the menu. The hand-written
content/scenes/MainMenu.json places it, under a translucent background so the room
shows through. Run it again after editing."""
from furniture import books, group, part, picture, plant, poster, rug, wall_shelf
from scene_kit import call, clip, channel, write

STAGE = "Menu/MenuStage"


def room():
    wall, floor = [0.86, 0.8, 0.9, 1], [0.55, 0.42, 0.32, 1]
    book_colors = [[0.9, 0.45, 0.5, 1], [0.4, 0.6, 0.9, 1], [0.95, 0.85, 0.4, 1], [0.5, 0.8, 0.55, 1]]
    return group("Room", [
        part("Floor", (0, -0.1, 1.5), (8, 0.2, 7), floor, texture="wood", tile=1.2),
        part("BackWall", (0, 1.5, 3.1), (8, 3.2, 0.2), wall, texture="wallpaper", tile=1.0),
        part("LeftWall", (-3.6, 1.5, 1.5), (0.2, 3.2, 7), wall, texture="wallpaper", tile=1.0),
        part("RightWall", (3.6, 1.5, 1.5), (0.2, 3.2, 7), wall, texture="wallpaper", tile=1.0),
        group("Window", [part("Frame", (0, 0, 0), (1.3, 1.1, 0.06), [0.95, 0.95, 0.93, 1]),
                         part("Night", (0, 0, -0.04), (1.14, 0.94, 0.02), [0.1, 0.14, 0.3, 1],
                              glow=[0.12, 0.16, 0.34, 1]),
                         part("Moon", (0.3, 0.22, -0.055), (0.16, 0.01, 0.16), [1, 1, 0.9, 1], mesh="Cylinder",
                              rotation=(90, 0, 0), glow=[0.9, 0.9, 0.8, 1]),
                         part("Bar", (0, 0, -0.055), (0.04, 0.94, 0.02), [0.95, 0.95, 0.93, 1])], (-1.6, 1.7, 2.99)),
        rug("Rug", (0.6, 0.9), (3.0, 2.0), [0.98, 0.75, 0.85, 1], [0.85, 0.5, 0.7, 1], round_rug=True),
        group("Bed", [part("Base", (0, 0.2, 0), (1.4, 0.4, 2.0), [0.98, 0.85, 0.9, 1], texture="fabric", tile=0.4),
                      part("Blanket", (0, 0.43, -0.25), (1.42, 0.06, 1.4), [0.7, 0.55, 0.9, 1], texture="fabric",
                           tile=0.4),
                      part("Pillow", (0, 0.48, 0.7), (0.9, 0.16, 0.4), [1, 1, 1, 1], texture="fabric", tile=0.3),
                      part("Headboard", (0, 0.6, 0.97), (1.5, 1.2, 0.08), [0.95, 0.7, 0.8, 1])], (-2.6, 0, 1.9)),
        wall_shelf("Shelf", (1.7, 1.9, 2.99), 180, 1.6,
                   books(-0.7, 12, book_colors) + [(0.45, 0.16, 0.16, 0.16, [0.95, 0.6, 0.3, 1], "Sphere")]),
        poster("Poster", (3.49, 1.6, 1.6), -90, (0.6, 0.8), [0.2, 0.18, 0.38, 1],
               [(-0.15, 0.2, 0.2, [1, 0.9, 0.4, 1], "Cylinder"), (0.05, -0.15, 0.55, [0.95, 0.6, 0.75, 1], "Cylinder")]),
        picture("Picture", (-3.49, 1.8, 0.6), 90, (0.7, 0.5),
                [[0.55, 0.75, 0.95, 1], [0.45, 0.65, 0.4, 1], [0.75, 0.7, 0.35, 1]]),
        plant("Plant", (3.0, 0, 2.6), 1.3),
        group("Lamp", [part("Stand", (0, 0.6, 0), (0.05, 0.6, 0.05), [0.16, 0.15, 0.17, 1], mesh="Cylinder"),
                       part("Shade", (0, 1.3, 0), (0.4, 0.16, 0.4), [1, 0.9, 0.75, 1], mesh="Cylinder",
                            glow=[1, 0.85, 0.6, 1])], (-1.2, 0, 2.5)),
    ])


def stage():
    look = (8, 0, 0)
    sway = clip("Sway", 16, [channel("position", [(0, (0.2, 1.35, -3.2)), (8, (-0.2, 1.42, -3.0)),
                                                   (16, (0.2, 1.35, -3.2))])])
    sway["wrap"] = "Loop"
    turn = clip("Turn", 10, [channel("rotation", [(0, (0, 200, 0)), (5, (0, 160, 0)), (10, (0, 200, 0))])])
    turn["wrap"] = "Loop"
    return {"objects": [{"name": "MenuStage", "children": [
        {"name": "RenderSettings", "components": [{"class": "RenderSettings", "fields": {
            "ambientColor": [0.42, 0.38, 0.5, 1], "ambientIntensity": 1}}]},
        {"name": "Camera", "position": [0.2, 1.35, -3.2], "rotation": list(look), "components": [
            {"class": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 30, "depth": -5,
                                           "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.09, 0.14, 1]}},
            {"class": "Animation", "fields": {"clips": [sway], "clip": "Sway", "playAutomatically": True}}]},
        {"name": "LampLight", "position": [-1.2, 1.9, 1.6], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.86, 0.65, 1], "intensity": 1.6,
                                          "range": 7}}]},
        {"name": "Moonlight", "rotation": [40, 150, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [0.55, 0.6, 0.9, 1], "intensity": 0.25}}]},
        room(),
        {"name": "RiloSpot", "position": [1.9, 0, 0.9], "components": [
            {"class": "Animation", "fields": {"clips": [turn], "clip": "Turn", "playAutomatically": True}}],
            "children": [{"template": "Rilo/RiloPreview", "name": "Rilo", "position": [0, 0, 0]}]},
        # The preview's looks all start hidden; a moment in, she is shown as the story would.
        {"name": "ShowRilo", "components": [{"class": "Animation", "fields": {
            "clips": [clip("Wait", 0.05, [])], "clip": "Wait", "playAutomatically": True,
            "onClipEnd": [call("Rilo.ShowRilo", target="MenuStage/RiloSpot/Rilo")]}}]},
    ]}]}


def main():
    write("templates/" + STAGE + ".json", stage())


if __name__ == "__main__":
    main()
