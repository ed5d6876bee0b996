#!/usr/bin/env python3
"""Writes the shop's templates: the pieces of equipment the seller sells
(content/templates/Equipment/), the food and drink the tool panel knows, the
window's entries, the build effect and the seller with his stall
(content/templates/Street/Seller.json), then draws their pictures.
Run it again after editing."""
import os
import subprocess
import sys

from scene_kit import (FRAME, GROUND, HIGHLIGHT, call, full, guard, icon, image, label, rect, write)

WOOD = [0.5, 0.34, 0.2, 1]


def mesh(name, pos, scale, color, kind="Box", rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": [{"class": "MeshRenderer", "fields": {"mesh": kind, "color": color}}]}


def fault(height):
    """Dark smoke rising from a broken piece."""
    return {"name": "Fault", "position": [0, height, 0], "components": [{"class": "ParticleSystem", "fields": {
        "playOnAwake": False, "looping": True, "duration": 2, "emissionRate": 10, "startLifetime": 1.6,
        "startSpeed": 0.4, "startSize": 0.08, "endSize": 0.3, "spreadAngle": 20,
        "startColor": [0.25, 0.25, 0.25, 0.8], "endColor": [0.4, 0.4, 0.4, 0]}}]}


def details(name, kind, price, repair, experience, use_every=45):
    return {"class": "PhysicalEquipmentDetails", "fields": {
        "Name": name, "equipmentType": kind, "Price": price, "RepairingPrice": repair,
        "RequiredExperience": experience, "ImageSprite": "equipment_" + name, "Health": 20, "TotalHealth": 20,
        "Consumption": 4, "UseEverySeconds": use_every, "FaultParticle": name + "/Fault"}}


def piece(name, kind, collider_center, collider_size, parts, smoke_height, price, repair, experience):
    """A piece as the hologram starts: its collider a trigger on a kinematic body,
    with the placing checker; placing makes the collider solid and drops the rest."""
    return {"objects": [{
        "name": name, "tag": "Item", "layer": GROUND,
        "components": [
            {"class": "BoxCollider", "fields": {"isTrigger": True, "center": list(collider_center),
                                                "size": list(collider_size)}},
            {"class": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
            details(name, kind, price, repair, experience),
            {"class": "ObjectPlacing", "fields": {"Collider_HasTrigger_Placing": name, "Rigidbody_Placing": name}},
        ],
        "children": parts + [fault(smoke_height)]}]}


# A decoration's collider starts a little above its base, so that the floor it
# stands on is no obstacle.
CLEARANCE = 0.03


def decoration(name, width, depth, height, parts, price, repair, experience):
    return piece(name, "Decoration", (0, CLEARANCE + height / 2, 0), (width, height - CLEARANCE, depth), parts,
                 height, price, repair, experience)


def plant():
    return decoration("Plant", 0.5, 0.5, 0.95, [
        mesh("Pot", (0, 0.18, 0), (0.34, 0.36, 0.34), [0.63, 0.4, 0.18, 1], "Cylinder"),
        mesh("Soil", (0, 0.37, 0), (0.3, 0.02, 0.3), [0.25, 0.16, 0.1, 1], "Cylinder"),
        mesh("Leaves", (0, 0.66, 0), (0.5, 0.56, 0.5), [0.26, 0.6, 0.28, 1], "Sphere"),
        mesh("LeavesTop", (0.06, 0.86, -0.04), (0.3, 0.24, 0.3), [0.4, 0.73, 0.42, 1], "Sphere"),
    ], 15, 5, 0)


def lamp():
    return decoration("Lamp", 0.45, 0.45, 1.6, [
        mesh("Base", (0, 0.02, 0), (0.34, 0.04, 0.34), [0.3, 0.22, 0.18, 1], "Cylinder"),
        mesh("Pole", (0, 0.7, 0), (0.04, 1.36, 0.04), [0.36, 0.26, 0.2, 1], "Cylinder"),
        {"name": "Shade", "position": [0, 1.42, 0], "scale": [0.42, 0.3, 0.42], "components": [
            {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [1, 0.84, 0.35, 1],
                                                 "emissionColor": [0.6, 0.45, 0.1, 1]}}]},
        {"name": "Glow", "position": [0, 1.3, 0], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.85, 0.6, 1], "intensity": 0.8,
                                          "range": 3}}]},
    ], 30, 10, 0)


def armchair():
    red, dark = [0.75, 0.16, 0.16, 1], [0.52, 0.08, 0.08, 1]
    return decoration("Armchair", 0.9, 0.85, 0.95, [
        mesh("Seat", (0, 0.3, 0.05), (0.62, 0.2, 0.7), red),
        mesh("Back", (0, 0.62, -0.32), (0.62, 0.66, 0.18), red),
        mesh("ArmLeft", (-0.38, 0.45, 0), (0.14, 0.42, 0.8), dark),
        mesh("ArmRight", (0.38, 0.45, 0), (0.14, 0.42, 0.8), dark),
        mesh("Legs", (0, 0.1, 0), (0.8, 0.16, 0.7), [0.25, 0.16, 0.1, 1]),
    ], 60, 20, 25)


def poster(name, price, repair, experience):
    """A poster hangs with its face towards -x: its thin side lies against the wall,
    whose yaw it takes; it turns in the wall's plane about its x axis. A second face
    looks the other way, so it reads from whichever side the room is on."""
    face = {"class": "SpriteRenderer", "fields": {"texture": "poster_" + name, "color": [1, 1, 1, 1],
                                                  "size": [0.6, 0.75]}}
    return piece(name, "Poster", (0, 0, 0), (0.06, 0.8, 0.66), [
        mesh("Board", (0, 0, 0), (0.015, 0.78, 0.64), [0.95, 0.95, 0.93, 1]),
        {"name": "Face", "position": [-0.012, 0, 0], "rotation": [0, 90, 0], "components": [face]},
        {"name": "Back", "position": [0.012, 0, 0], "rotation": [0, -90, 0], "components": [face]},
    ], 0.45, price, repair, experience)


def entry():
    """One entry of the shop window: picture, name, price (or the owned count) with its
    icon, required experience; pressing it buys (or places) one."""
    root = "EquipmentEntry"
    return {"objects": [{
        "name": root, "components": [
            rect((0, 1), (0, 1), (0, 0), (290, 300), (0, 1)), image("#3E3E5AFF"),
            {"class": "Button", "fields": {"onClick": [call("EquipmentScript.Interact", target=root)]}},
            {"class": "EquipmentScript", "fields": {
                "ImageSpriteInventory": "icon_box", "ImageSpriteCoin": "icon_coin",
                "Text_Money": root + "/Money", "Text_Experience": root + "/Experience", "Image": root + "/Picture",
                "Text_Name": root + "/Name", "Image_Money": root + "/MoneyIcon",
                "Image_Experience": root + "/ExperienceIcon"}}],
        "children": [
            icon("Picture", rect((0.5, 1), (0.5, 1), (0, -14), (170, 170), (0.5, 1)), "", "#FFFFFFFF"),
            label("Name", rect((0.5, 1), (0.5, 1), (0, -194), (276, 44), (0.5, 1)), value="", size=28),
            icon("MoneyIcon", rect((0, 0), (0, 0), (14, 14), (40, 40), (0, 0)), "icon_coin", "#FFD54FFF"),
            label("Money", rect((0, 0), (0, 0), (60, 10), (150, 48), (0, 0)), value="", size=30, align="MiddleLeft",
                  color="#FFE082FF"),
            icon("ExperienceIcon", rect((1, 0), (1, 0), (-72, 14), (40, 40), (1, 0)), "icon_energy", "#80DEEAFF"),
            label("Experience", rect((1, 0), (1, 0), (-14, 10), (56, 48), (1, 0)), value="", size=30,
                  align="MiddleRight", color="#80DEEAFF"),
        ]}]}


def food_entry():
    root = "FoodDrinkEntry"
    return {"objects": [{
        "name": root, "components": [
            rect((0, 1), (0, 1), (0, 0), (300, 110), (0, 1)), image("#3E3E5AFF"),
            {"class": "Button", "fields": {"onClick": [call("FoodDrinkConsume.Consume", target=root)]}},
            {"class": "FoodDrinkConsume", "fields": {"image": root + "/Picture", "text_name": root + "/Name",
                                                     "text_amount": root + "/Amount"}}],
        "children": [
            icon("Picture", rect((0, 0.5), (0, 0.5), (14, 0), (80, 80), (0, 0.5)), "", "#FFFFFFFF"),
            label("Name", rect((0, 0.5), (0, 0.5), (106, 0), (130, 60), (0, 0.5)), value="", size=28,
                  align="MiddleLeft"),
            label("Amount", rect((1, 0.5), (1, 0.5), (-14, 0), (60, 60), (1, 0.5)), value="", size=32,
                  align="MiddleRight", color="#FFE082FF"),
        ]}]}


def food(name, kind, mesh_kind, scale, color, amount):
    script = {"class": "FoodScript", "fields": {"Sprite": "icon_hunger", "FoodAmount": amount}} if kind == "Food" \
        else {"class": "DrinkScript", "fields": {"Sprite": "icon_thirst", "DrinkAmount": amount}}
    return {"objects": [{"name": name, "tag": "Item", "layer": 13, "scale": list(scale), "components": [
        # A cylinder is two units tall: its collider as tall as the mesh.
        {"class": "MeshRenderer", "fields": {"mesh": mesh_kind, "color": color}},
        {"class": "BoxCollider", "fields": {"size": [1, 2 if mesh_kind == "Cylinder" else 1, 1]}},
        HIGHLIGHT, {"class": "ItemScript", "fields": {"itemType": kind, "Name": name, "interactionType": "Grab"}},
        script]}]}


def build_effect():
    """Dust thrown up where a piece is built or mended."""
    return {"objects": [{"name": "BuildEffect", "components": [{"class": "ParticleSystem", "fields": {
        "playOnAwake": True, "looping": False, "duration": 0.6, "emissionRate": 0, "burstCount": 40,
        "startLifetime": 1.0, "startSpeed": 1.6, "startSize": 0.07, "endSize": 0.02, "spreadAngle": 70,
        "gravity": 2.5, "startColor": [0.95, 0.85, 0.6, 1], "endColor": [0.9, 0.8, 0.6, 0]}}]}]}


def seller():
    """The seller behind his counter, facing the street (-x), with goods on the counter
    and a sign over it. Spoken to, he turns to the player."""
    man = "Seller/Man"
    skin, apron = [0.85, 0.66, 0.5, 1], [0.2, 0.45, 0.35, 1]
    body = [
        mesh("Legs", (0, 0.45, 0), (0.34, 0.9, 0.26), [0.2, 0.22, 0.3, 1]),
        mesh("Torso", (0, 1.22, 0), (0.46, 0.66, 0.3), [0.85, 0.85, 0.8, 1]),
        mesh("Apron", (0, 1.1, 0.16), (0.4, 0.6, 0.02), apron),
        mesh("Head", (0, 1.72, 0), (0.28, 0.3, 0.28), skin, "Sphere"),
        mesh("Moustache", (0, 1.66, 0.14), (0.14, 0.03, 0.02), [0.3, 0.2, 0.12, 1]),
        mesh("Cap", (0, 1.88, 0), (0.3, 0.1, 0.3), apron, "Cylinder"),
        mesh("CapPeak", (0, 1.85, 0.16), (0.24, 0.02, 0.12), apron),
        mesh("ArmLeft", (-0.3, 1.2, 0.05), (0.1, 0.55, 0.12), [0.85, 0.85, 0.8, 1]),
        mesh("ArmRight", (0.3, 1.2, 0.05), (0.1, 0.55, 0.12), [0.85, 0.85, 0.8, 1]),
    ]
    man_node = {"name": "Man", "tag": "Character", "layer": GROUND, "rotation": [0, -90, 0], "components": [
        {"class": "CapsuleCollider", "fields": {"center": [0, 0.95, 0], "radius": 0.3, "height": 1.9}},
        # The space over the counter in front of him: he is spoken to from the street
        # side of the counter, and nobody climbs onto it.
        {"class": "BoxCollider", "fields": {"center": [0, 1.465, 0.665], "size": [1.4, 1.07, 0.73]}},
        HIGHLIGHT,
        {"class": "ItemScript", "fields": {"itemType": "Seller", "Name": "Seller", "interactionType": "Talk"}},
        {"class": "SellerScript", "fields": {"Name": "Mr. Hobbs", "LineSeconds": 4.5, "MeetingConversations": [
            "shop_seller_meet_1", "shop_seller_meet_2", "shop_seller_meet_3"]}}],
        "children": body}

    def poster_goods(name, z):
        return {"name": "Goods" + name, "position": [-0.75, 1.12, z], "rotation": [0, 0, 0], "scale": [0.38, 0.38, 0.38],
                "children": [mesh("Board", (0, 0, 0), (0.015, 0.78, 0.64), [0.95, 0.95, 0.93, 1]),
                             {"name": "Face", "position": [-0.012, 0, 0], "rotation": [0, 90, 0], "components": [
                                 {"class": "SpriteRenderer", "fields": {"texture": "poster_" + name,
                                                                        "color": [1, 1, 1, 1], "size": [0.6, 0.75]}}]}]}
    stall = [
        dict(mesh("Counter", (-0.8, 0.45, 0), (0.45, 0.9, 3.0), WOOD),
             components=[{"class": "MeshRenderer", "fields": {"mesh": "Box", "color": WOOD}}, {"class": "BoxCollider"}]),
        mesh("CounterTop", (-0.8, 0.915, 0), (0.55, 0.03, 3.1), [0.62, 0.45, 0.28, 1]),
        guard("Counter", (-0.8, 0), (0.55, 3.1)),
        mesh("GoodsPlant", (-0.8, 1.05, 1.25), (0.2, 0.24, 0.2), [0.26, 0.6, 0.28, 1], "Sphere"),
        mesh("GoodsPot", (-0.8, 0.98, 1.25), (0.14, 0.12, 0.14), [0.63, 0.4, 0.18, 1], "Cylinder"),
        mesh("GoodsLamp", (-0.8, 1.1, -1.25), (0.16, 0.12, 0.16), [1, 0.84, 0.35, 1], "Cylinder"),
        poster_goods("PosterSun", 0.75), poster_goods("PosterCat", -0.75),
        {"name": "Sign", "position": [-1.05, 2.55, 0], "children": [
            mesh("Board", (0, 0, 0), (0.05, 0.5, 2.2), [0.2, 0.45, 0.35, 1]),
            {"name": "Caption", "position": [-0.03, 0, 0], "rotation": [0, 90, 0], "components": [
                {"class": "SpriteRenderer", "fields": {"texture": "shop_sign", "color": [1, 1, 1, 1],
                                                       "size": [2.1, 0.45]}}]}]},
        {"name": "Light", "position": [-1.2, 2.3, 0], "components": [
            {"class": "Light", "fields": {"type": "Point", "color": [1, 0.85, 0.6, 1], "intensity": 1.0,
                                          "range": 5}}]},
    ]
    return {"objects": [{"name": "Seller", "children": stall + [man_node]}]}


def main():
    tools = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, os.path.join(tools, "make_shop_sprites.py")], check=True)
    for make in (plant, lamp, armchair):
        data = make()
        write("templates/Equipment/" + data["objects"][0]["name"] + ".json", data)
    for name, price, repair, experience in (("PosterSun", 10, 3, 0), ("PosterCat", 20, 5, 0),
                                            ("PosterMountains", 25, 8, 5)):
        write("templates/Equipment/" + name + ".json", poster(name, price, repair, experience))
    write("templates/Equipment/EquipmentEntry.json", entry())
    write("templates/Equipment/FoodDrinkEntry.json", food_entry())
    write("templates/Equipment/BuildEffect.json", build_effect())
    write("templates/Equipment/Food/Apple.json", food("Apple", "Food", "Sphere", (0.1, 0.1, 0.1), [0.8, 0.15, 0.1, 1], 30))
    write("templates/Equipment/Food/Water.json",
          food("Water", "Drink", "Cylinder", (0.08, 0.2, 0.08), [0.5, 0.75, 0.95, 1], 30))
    write("templates/Street/Seller.json", seller())


if __name__ == "__main__":
    main()
