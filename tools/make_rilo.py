#!/usr/bin/env python3
"""Writes Rilo, the companion, as a template of primitives (content/templates/Rilo/Rilo.json):
her default look, the skins she can wear and her hostile night form, each a look of its
own with her animator, path-finding agent, voice and door opener; and her night sounds
(content/audio/rilo_*.ogg). Usage: python3 tools/make_rilo.py"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_sounds as snd  # noqa: E402
from scene_kit import CONTENT, DOOR, clip, channel, write  # noqa: E402

HEIGHT = 1.05   # metres, the top of her ears
PATROL_ROUTE = "RiloPatrolRoute"  # the scene's object whose children are her night points, in order


def part(name, pos, scale, color, mesh="Sphere", rotation=(0, 0, 0), emission=None, children=None):
    fields = {"mesh": mesh, "color": color}
    if emission:
        fields.update({"emissionColor": emission, "emissionEnabled": True})
    node = {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": [{"class": "MeshRenderer", "fields": fields}]}
    if children:
        node["children"] = children
    return node


def group(name, pos, children, rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation), "children": children}


def figure(colors, hostile=False):
    """Body, head, ears, eyes, paws and tail. Friendly: round and soft. Hostile: hunched,
    with horns, a spiked back, teeth and glowing red eyes."""
    fur, belly, ear_in, eye = colors["fur"], colors["belly"], colors["ear"], colors["eye"]
    glow = [1, 0.05, 0.02, 1] if hostile else None
    head = [
        part("Skull", (0, 0, 0), (0.46, 0.42, 0.42), fur),
        part("Muzzle", (0, -0.08, 0.17), (0.22, 0.14, 0.14), belly),
        part("Nose", (0, -0.04, 0.24), (0.06, 0.045, 0.04), [0.15, 0.08, 0.08, 1]),
        part("EyeL", (-0.1, 0.04, 0.18), (0.09, 0.11, 0.05), eye, emission=glow),
        part("EyeR", (0.1, 0.04, 0.18), (0.09, 0.11, 0.05), eye, emission=glow),
        group("EarL", (-0.13, 0.17, -0.02), [part("Ear", (0, 0.12, 0), (0.09, 0.26, 0.06), fur, mesh="Capsule"),
                                             part("Inner", (0, 0.12, 0.025), (0.05, 0.18, 0.02), ear_in, mesh="Capsule")],
              rotation=(0, 0, 18)),
        group("EarR", (0.13, 0.17, -0.02), [part("Ear", (0, 0.12, 0), (0.09, 0.26, 0.06), fur, mesh="Capsule"),
                                            part("Inner", (0, 0.12, 0.025), (0.05, 0.18, 0.02), ear_in, mesh="Capsule")],
              rotation=(0, 0, -18)),
    ]
    if hostile:
        tooth = [0.95, 0.95, 0.9, 1]
        head += [part("HornL", (-0.12, 0.2, 0.04), (0.05, 0.16, 0.05), [0.1, 0.1, 0.1, 1], mesh="Capsule",
                      rotation=(-25, 0, 30)),
                 part("HornR", (0.12, 0.2, 0.04), (0.05, 0.16, 0.05), [0.1, 0.1, 0.1, 1], mesh="Capsule",
                      rotation=(-25, 0, -30)),
                 part("Mouth", (0, -0.12, 0.2), (0.16, 0.03, 0.04), [0.35, 0, 0, 1], mesh="Box"),
                 part("ToothL", (-0.04, -0.14, 0.22), (0.025, 0.05, 0.02), tooth, mesh="Box", rotation=(0, 0, 10)),
                 part("ToothR", (0.04, -0.14, 0.22), (0.025, 0.05, 0.02), tooth, mesh="Box", rotation=(0, 0, -10))]
    else:
        head += [part("Smile", (0, -0.12, 0.2), (0.08, 0.02, 0.02), [0.35, 0.15, 0.15, 1], mesh="Box"),
                 part("CheekL", (-0.16, -0.06, 0.14), (0.07, 0.05, 0.03), [1, 0.55, 0.6, 1]),
                 part("CheekR", (0.16, -0.06, 0.14), (0.07, 0.05, 0.03), [1, 0.55, 0.6, 1])]
    body = [
        part("Torso", (0, 0.32, 0), (0.48, 0.5, 0.42), fur),
        part("Belly", (0, 0.3, 0.12), (0.32, 0.36, 0.22), belly),
        group("Head", (0, 0.7, 0.02), head, rotation=(12, 0, 0) if hostile else (0, 0, 0)),
        part("ArmL", (-0.26, 0.36, 0.04), (0.1, 0.24, 0.1), fur, mesh="Capsule", rotation=(0, 0, 20)),
        part("ArmR", (0.26, 0.36, 0.04), (0.1, 0.24, 0.1), fur, mesh="Capsule", rotation=(0, 0, -20)),
        part("FootL", (-0.12, 0.05, 0.06), (0.14, 0.1, 0.2), belly),
        part("FootR", (0.12, 0.05, 0.06), (0.14, 0.1, 0.2), belly),
        part("Tail", (0, 0.2, -0.24), (0.12, 0.12, 0.22), fur, rotation=(-30, 0, 0)),
    ]
    if hostile:
        spike = [0.2, 0.02, 0.05, 1]
        body += [part("Spike" + str(i), (0, 0.5 - 0.12 * i, -0.2 + 0.02 * i), (0.05, 0.14, 0.05), spike, mesh="Box",
                      rotation=(-40, 45, 0)) for i in range(3)]
        body += [part("ClawL", (-0.3, 0.22, 0.1), (0.04, 0.08, 0.04), [0.9, 0.9, 0.85, 1], mesh="Box"),
                 part("ClawR", (0.3, 0.22, 0.1), (0.04, 0.08, 0.04), [0.9, 0.9, 0.85, 1], mesh="Box")]
    return [group("Body", (0, 0, 0), body)]


def bob(name, length, height, lean=0.0, ears=0.0, wrap="Loop"):
    half = length / 2
    c = clip(name, length, [
        channel("position", [(0, (0, 0, 0)), (half, (0, height, 0)), (length, (0, 0, 0))], path="Body"),
        channel("rotation", [(0, (lean, 0, 0)), (half, (lean, 0, 0)), (length, (lean, 0, 0))], path="Body"),
        channel("rotation", [(0, (0, 0, 18)), (half, (0, 0, 18 + ears)), (length, (0, 0, 18))], path="Body/Head/EarL"),
        channel("rotation", [(0, (0, 0, -18)), (half, (0, 0, -18 - ears)), (length, (0, 0, -18))],
                path="Body/Head/EarR")])
    c["wrap"] = wrap
    return c


def clips():
    nod = clip("Talk", 0.5, [channel("rotation", [(0, (0, 0, 0)), (0.25, (8, 0, 0)), (0.5, (0, 0, 0))],
                                     path="Body/Head")])
    nod["wrap"] = "Loop"
    alert = clip("Alert", 0.3, [
        channel("position", [(0, (-0.02, 0, 0)), (0.15, (0.02, 0.02, 0)), (0.3, (-0.02, 0, 0))], path="Body"),
        channel("rotation", [(0, (0, 0, 0)), (0.3, (0, 0, 0))], path="Body/Head/EarL"),
        channel("rotation", [(0, (0, 0, 0)), (0.3, (0, 0, 0))], path="Body/Head/EarR")])
    alert["wrap"] = "Loop"
    greet = clip("Greet", 0.8, [
        channel("position", [(0, (0, 0, 0)), (0.3, (0, 0.25, 0)), (0.6, (0, 0, 0)), (0.8, (0, 0, 0))], path="Body"),
        channel("rotation", [(0, (0, 0, -20)), (0.4, (0, 0, -150)), (0.8, (0, 0, -20))], path="Body/ArmR")])
    return [bob("Idle", 2.0, 0.015), bob("Walk", 0.5, 0.05, ears=-10), bob("Run", 0.3, 0.09, lean=15, ears=-35),
            alert, greet, nod]


def if_(param, on=True):
    return {"parameter": param, "mode": "If" if on else "IfNot"}


def to(state, *conditions, exit_time=None):
    t = {"to": state, "conditions": list(conditions)}
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def animator():
    return {"class": "Animator", "fields": {"controller": {
        "parameters": [{"name": "IsWalking", "type": "Bool"}, {"name": "IsRunning", "type": "Bool"},
                       {"name": "IsAlert", "type": "Bool"}, {"name": "Greet", "type": "Trigger"},
                       {"name": "isTalking", "type": "Bool"}],
        "clips": clips(),
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                to("Run", if_("IsRunning")), to("Alert", if_("IsAlert")), to("Walk", if_("IsWalking")),
                to("Talk", if_("isTalking"))]},
            {"name": "Walk", "clip": "Walk", "transitions": [
                to("Run", if_("IsRunning")), to("Alert", if_("IsAlert")), to("Idle", if_("IsWalking", False))]},
            {"name": "Run", "clip": "Run", "transitions": [
                to("Alert", if_("IsAlert")), to("Idle", if_("IsRunning", False))]},
            {"name": "Alert", "clip": "Alert", "transitions": [
                to("Run", if_("IsRunning")), to("Idle", if_("IsAlert", False))]},
            {"name": "Talk", "clip": "Talk", "transitions": [
                to("Walk", if_("IsWalking")), to("Idle", if_("isTalking", False))]},
            {"name": "Greet", "clip": "Greet", "transitions": [to("Idle", exit_time=1)]}],
        "anyState": [to("Greet", if_("Greet"))],
        "defaultState": "Idle"}}}


def look(name, colors, skin, hostile=False, scale=1.0, extras=(), preview=False):
    """One of her looks: its figure (with the skin's own extra parts), its RiloSkin
    (`skin` is (ID, name shown in the shop, price)) and what moves it; a preview look
    (the skin shop's) only stands and breathes."""
    skin_id, skin_name, price = skin
    skin_part = {"class": "RiloSkin", "fields": {"ID": skin_id, "_skinName": skin_name, "_price": price}}
    body = figure(colors, hostile)
    body[0]["children"] += list(extras)
    if preview:
        return {"name": name, "active": False, "scale": [scale] * 3, "children": body,
                "components": [skin_part, animator()]}
    ai = {"patrolEnabled": hostile}
    if hostile:
        ai.update({"patrolRoute": PATROL_ROUTE, "patrolClip": "rilo_patrol", "alertClip": "rilo_alert",
                   "chaseClip": "rilo_chase"})
    return {"name": name, "active": False, "scale": [scale] * 3, "children": body,
            "components": [
                skin_part,
                {"class": "NavMeshAgent", "fields": {"speed": 1.5, "acceleration": 8, "angularSpeed": 360,
                                                     "stoppingDistance": 0.3, "radius": 0.3, "height": HEIGHT}},
                animator(),
                # A body the player bumps into instead of walking through; her own sight looks past it.
                {"class": "CapsuleCollider", "fields": {"center": [0, HEIGHT / 2, 0], "radius": 0.28,
                                                        "height": HEIGHT}},
                # Heard from where she is: full within two metres, fading as she goes.
                {"class": "AudioSource", "fields": {"playOnAwake": False, "volume": 0.3, "spatial": True,
                                                    "minDistance": 2, "maxDistance": 40}},
                {"class": "RiloAI", "fields": ai},
                {"class": "RiloDoorScriptOpener", "fields": {"DoorScriptLayer": 1 << DOOR}}]
            + ([{"class": "RiloNightSounds", "fields": {"footstepClip": "rilo_step", "breathClip": "rilo_breath"}}]
               if hostile else [])}


DEFAULT = {"fur": [0.98, 0.72, 0.42, 1], "belly": [1, 0.93, 0.8, 1], "ear": [1, 0.6, 0.65, 1],
           "eye": [0.1, 0.1, 0.15, 1]}
# The skins on sale: (ID, look's name, name shown in the shop, price, colours, extra
# parts on her body). The default look is ID 1 in the shop.
HEAD_Y = 0.7  # her head's height on the body


def leaf_sprout():
    green = [0.3, 0.7, 0.35, 1]
    return [part("Stem", (0, HEAD_Y + 0.27, 0), (0.02, 0.1, 0.02), green, mesh="Capsule"),
            part("LeafL", (-0.05, HEAD_Y + 0.33, 0), (0.09, 0.025, 0.05), green, rotation=(0, 0, 25)),
            part("LeafR", (0.05, HEAD_Y + 0.33, 0), (0.09, 0.025, 0.05), green, rotation=(0, 0, -25))]


def bow():
    pink = [0.95, 0.35, 0.6, 1]
    return [part("BowL", (-0.06, HEAD_Y + 0.22, 0.12), (0.09, 0.06, 0.03), pink, rotation=(0, 0, 20)),
            part("BowR", (0.06, HEAD_Y + 0.22, 0.12), (0.09, 0.06, 0.03), pink, rotation=(0, 0, -20)),
            part("BowKnot", (0, HEAD_Y + 0.22, 0.13), (0.035, 0.035, 0.03), pink)]


def panda_patches():
    black = [0.08, 0.08, 0.1, 1]
    return [part("PatchL", (-0.1, HEAD_Y + 0.04, 0.19), (0.13, 0.14, 0.04), black),
            part("PatchR", (0.1, HEAD_Y + 0.04, 0.19), (0.13, 0.14, 0.04), black),
            part("Scarf", (0, 0.52, 0.02), (0.44, 0.08, 0.4), [0.85, 0.15, 0.15, 1], mesh="Cylinder")]


def ember_tail():
    red, tip = [0.85, 0.3, 0.1, 1], [1, 0.95, 0.85, 1]
    return [part("BigTail", (0, 0.3, -0.36), (0.2, 0.2, 0.42), red, rotation=(-45, 0, 0)),
            part("TailTip", (0, 0.48, -0.52), (0.13, 0.13, 0.14), tip)]


def robo_parts():
    metal, light = [0.55, 0.6, 0.68, 1], [0.3, 0.9, 1, 1]
    return [part("Antenna", (0, HEAD_Y + 0.3, 0), (0.02, 0.14, 0.02), metal, mesh="Cylinder"),
            part("AntennaBulb", (0, HEAD_Y + 0.39, 0), (0.05, 0.05, 0.05), light, emission=light),
            part("ChestPanel", (0, 0.34, 0.22), (0.16, 0.14, 0.03), [0.2, 0.25, 0.3, 1], mesh="Box"),
            part("ChestLight", (0, 0.34, 0.24), (0.05, 0.05, 0.02), light, emission=light)]


SKINS = [
    (2, "SkinMint", "Mint", 150, {"fur": [0.55, 0.88, 0.75, 1], "belly": [0.92, 1, 0.95, 1],
                                  "ear": [0.35, 0.7, 0.6, 1], "eye": [0.1, 0.15, 0.2, 1]}, leaf_sprout),
    (3, "SkinLavender", "Lavender", 300, {"fur": [0.74, 0.62, 0.95, 1], "belly": [0.95, 0.92, 1, 1],
                                          "ear": [1, 0.75, 0.9, 1], "eye": [0.15, 0.1, 0.2, 1]}, bow),
    (4, "SkinPanda", "Panda", 500, {"fur": [0.96, 0.96, 0.94, 1], "belly": [1, 1, 1, 1],
                                    "ear": [0.1, 0.1, 0.12, 1], "eye": [0.9, 0.9, 0.95, 1]}, panda_patches),
    (5, "SkinEmber", "Ember", 800, {"fur": [0.9, 0.42, 0.15, 1], "belly": [1, 0.9, 0.78, 1],
                                    "ear": [0.3, 0.12, 0.08, 1], "eye": [0.12, 0.08, 0.05, 1]}, ember_tail),
    (6, "SkinRobo", "Robo", 1200, {"fur": [0.62, 0.66, 0.74, 1], "belly": [0.8, 0.84, 0.9, 1],
                                   "ear": [0.3, 0.9, 1, 1], "eye": [0.3, 0.9, 1, 1]}, robo_parts),
]
DEFAULT_SKIN = (1, "Rilo", 0)
NIGHT_SKIN = (0, "", 0)  # never on sale
NIGHT = {"fur": [0.12, 0.08, 0.14, 1], "belly": [0.25, 0.12, 0.16, 1], "ear": [0.45, 0.02, 0.05, 1],
         "eye": [1, 0.1, 0.05, 1]}


def rilo(preview=False):
    """Rilo for the story scenes, or (`preview`) the skin shop's Rilo, who ignores the
    story and has no night form."""
    name = "RiloPreview" if preview else "Rilo"
    looks = [look("Default", DEFAULT, DEFAULT_SKIN, preview=preview)] + \
            [look(look_name, colors, (skin_id, shown, price), extras=extras(), preview=preview)
             for skin_id, look_name, shown, price, colors, extras in SKINS]
    fields = {"_defaultRilo": name + "/Default", "_riloSkins": [name + "/" + skin[1] for skin in SKINS]}
    if preview:
        fields["isForShopUI"] = True
    else:
        looks.append(look("Crazy", NIGHT, NIGHT_SKIN, hostile=True, scale=1.25))
        fields["_crazyRilo"] = name + "/Crazy"
    return {"objects": [{"name": name, "components": [{"class": "Rilo", "fields": fields}], "children": looks}]}


def night_sounds():
    rng = random.Random(2612)
    growl = snd.envelope(snd.mix((0, snd.tone(70, 1.6, shape="saw", vibrato=(5, 0.08), attack=0.2)),
                                 (0, snd.scale(snd.noise(rng, 1.6, cutoff=500, attack=0.2), 0.5))),
                         lambda t: 0.6 + 0.4 * math.sin(math.pi * t / 1.6))
    shriek = snd.mix((0, snd.tone(620, 0.7, bend=0.8, vibrato=(14, 0.05), decay=0.4, shape="saw")),
                     (0.02, snd.scale(snd.tone(930, 0.6, bend=0.7, decay=0.3), 0.5)),
                     (0, snd.scale(snd.noise(rng, 0.4, cutoff=3000, decay=0.15), 0.6)))
    thump = snd.mix((0, snd.tone(60, 0.15, decay=0.05)), (0, snd.noise(rng, 0.05, cutoff=900, decay=0.02)))
    chase = snd.mix((0, thump), (0.28, thump), (0.56, thump),
                    (0, snd.scale(snd.tone(110, 0.84, shape="saw", vibrato=(8, 0.1)), 0.25)))
    # A heavy padded step and a slow rasping breath, in and out.
    step = snd.mix((0, snd.tone(55, 0.18, decay=0.05)), (0, snd.scale(snd.noise(rng, 0.12, cutoff=600, decay=0.03), 0.7)))
    breath = snd.mix((0, snd.envelope(snd.noise(rng, 0.7, cutoff=1200, attack=0.25),
                                      lambda t: math.sin(math.pi * t / 0.7))),
                     (0.8, snd.envelope(snd.scale(snd.noise(rng, 0.9, cutoff=800, attack=0.1), 0.8),
                                        lambda t: math.sin(math.pi * t / 0.9))))
    return {"rilo_patrol": growl, "rilo_alert": shriek, "rilo_chase": chase, "rilo_step": step, "rilo_breath": breath}


def main():
    write("templates/Rilo/Rilo.json", rilo())
    write("templates/Rilo/RiloPreview.json", rilo(preview=True))
    folder = os.path.join(CONTENT, "audio")
    for name, samples in night_sounds().items():
        snd.write(os.path.join(folder, name + ".ogg"), samples, 0.8)


if __name__ == "__main__":
    main()
