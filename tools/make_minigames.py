"""Writes the three console games of the companion's room as object templates
(content/templates/MiniGames/): the knife-hit wheel, the coin drop and the slot
machine, each a flat screen seen by its own orthographic camera far above the
house, with its balances, buttons and reward popup on a canvas of its own.
The rewards, costs and chances below are the games' balance: every game can be
lost as well as won (see the comments at each table)."""
import math

from scene_kit import rect, full, image, text, label, write, clip, channel

SCREEN = 14          # the games' own layer: only their cameras draw it
# Flat pictures draw farthest from the camera (10 in front) first, by distance, not
# depth: the layers stand far enough apart that a picture at the screen's edge never
# passes one nearer the middle. Backgrounds, then frames, then play, then covers.
BACK, MID, FRONT = 12, 6, -7
SCREEN_MASK = 1 << SCREEN
CANVAS_ORDER = 50    # over the labels on the screen (40) and the room's HUD
LABEL_ORDER = 40
TEXT = "#FFFFFFFF"
DARK = "#1C1830F0"



def console_sounds(spin=None, hit=None, bounce=None):
    """The game's sounds (ConsoleSounds): a win and a loss for every game, and its own
    loop while it spins, hit and bounce where it has them."""
    fields = {"winClip": "console_win", "lossClip": "console_loss"}
    for key, clip in (("spinClip", spin), ("hitClip", hit), ("bounceClip", bounce)):
        if clip:
            fields[key] = clip
    return {"class": "ConsoleSounds", "fields": fields}

def tex(name):
    return "minigames/" + name + ".png"


def sprite(name, pos, size, picture=None, color="#FFFFFFFF", children=None, extra=()):
    fields = {"size": list(size), "color": color}
    if picture:
        fields["texture"] = tex(picture)
    node = {"name": name, "layer": SCREEN, "position": list(pos),
            "components": [{"class": "SpriteRenderer", "fields": fields}] + list(extra)}
    if children:
        node["children"] = children
    return node


def world(name, pos=(0, 0, 0), components=(), children=None, scale=None, tag=None, rotation=None):
    node = {"name": name, "layer": SCREEN, "position": list(pos), "components": list(components)}
    if scale:
        node["scale"] = list(scale)
    if rotation:
        node["rotation"] = list(rotation)
    if tag:
        node["tag"] = tag
    if children:
        node["children"] = children
    return node


def camera(background, extra=()):
    return world("ScreenCamera", (0, 0, -10), [
        {"class": "Camera", "fields": {"orthographic": True, "orthographicSize": 5, "depth": 10,
                                       "clearFlags": "SolidColor", "backgroundColor": background,
                                       "cullingMask": SCREEN_MASK, "nearClipPlane": 0.3, "farClipPlane": 30}}]
        + list(extra))


def canvas(children, order=CANVAS_ORDER, name="Canvas"):
    return {"name": name, "layer": 5, "components": [{"class": "Canvas", "fields": {"sortingOrder": order}}],
            "children": children}


def screen_label(name, target, size=40, width=220, color=TEXT):
    """A text that sits over a point of the screen (set its words through the game)."""
    return canvas([{"name": name, "components": [rect(size=(width, 70)),
                                                 *text("", size=size, color=color),
                                                 {"class": "ScreenLabel", "fields": {"target": target}}]}],
                  order=LABEL_ORDER, name=name + "Canvas")


def ui_button(name, r, target, method, phrase, color, size=44, interactable=True):
    return {"name": name, "components": [r, image(color),
                                         {"class": "Button", "fields": {"interactable": interactable,
                                                                        "onClick": [{"target": target,
                                                                                     "method": method}]}}],
            "children": [label("Label", full(), phrase=phrase, size=size)]}


def balance(name, icon, y):
    """One balance display down the left edge: icon and amount. Hidden until the
    game's profile controller finds a reward that pays into it."""
    return {"name": name, "active": False, "components": [rect((0, 1), (0, 1), (40, y), (260, 76), (0, 1)), image(DARK)],
            "children": [
                {"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (42, 0), (60, 60)),
                                                image("#FFFFFFFF", sprite=icon, raycast=False)]},
                label("Amount", rect((0, 0), (1, 1), (40, 0), (-90, 0)), value="0", size=40, align="MiddleLeft")]}


def close_button(target, method="CloseGame"):
    return ui_button("CloseButton", rect((1, 1), (1, 1), (-40, -40), (200, 90), (1, 1)), target, method,
                     "minigames_close", "#A03A4AFF", size=40)


def popup(root, claim_target, icon_path="Icon"):
    return {"name": "Popup", "active": False,
            "components": [full(), image("#00000099")],
            "children": [{"name": "Panel", "components": [rect(size=(640, 520)), image("#2E2850F8")], "children": [
                label("Title", rect((0, 1), (1, 1), (0, -30), (0, 90), (0.5, 1)), phrase="minigames_you_won", size=56),
                {"name": icon_path, "components": [rect(pos=(-90, 20), size=(150, 150)),
                                                   image("#FFFFFFFF", sprite="mg_coin", raycast=False)]},
                label("Amount", rect(pos=(90, 20), size=(220, 120)), value="0", size=72, align="MiddleLeft"),
                ui_button("ClaimButton", rect((0.5, 0), (0.5, 0), (0, 50), (360, 110), (0.5, 0)), claim_target,
                          "ClaimReward", "minigames_claim", "#3A9A5AFF", size=48),
            ]}]}


def confetti(pos):
    return world("Confetti", pos, [{"class": "ParticleSystem", "fields": {
        "playOnAwake": False, "looping": False, "duration": 1, "emissionRate": 0, "burstCount": 70,
        "startLifetime": 1.6, "startSpeed": 7, "startSize": 0.35, "endSize": 0.2, "spreadAngle": 75,
        "gravity": 9, "startColor": "#FFFFFFFF", "endColor": "#FFFFFF00"}}])


def profile(game, elements):
    return {"class": game + ".UIProfileController",
            "fields": {"UIProfileElements": [{"rewardType": kind, "UIElement": path} for kind, path in elements]}}


def title(phrase):
    return label("Title", rect((0.5, 1), (0.5, 1), (0, -30), (900, 90), (0.5, 1)), phrase=phrase, size=60)


# --- the knife-hit wheel --------------------------------------------------------

WHEEL_RADIUS = 3.0
# Each throw costs 2 energy; only two segments give energy back, so a run of throws
# wins money and loses energy: no throw is free and none pays nothing.
WHEEL = [("Gold", 10, "#E85D5DFF"), ("Energy", 1, "#F2B33DFF"), ("Gold", 50, "#5DB8E8FF"), ("Gem1", 1, "#7BD36BFF"),
         ("Gold", 25, "#B07BE8FF"), ("Energy", 3, "#F28A3DFF"), ("Gold", 100, "#E8D15DFF"), ("Gold", 5, "#5DE8C2FF")]
KNIFE_COST = 2
ICONS = {"Gold": "mg_coin", "Energy": "mg_energy", "Life": "mg_life", "Money": "mg_money",
         "Gem1": "mg_gem1", "Gem2": "mg_gem2", "Gem3": "mg_gem3", "Gem4": "mg_gem4"}


def knife_hit():
    root = "KnifeHit"
    ui = root + "/Canvas"
    kinds = ["Gold", "Energy", "Life", "Money", "Gem1", "Gem2", "Gem3", "Gem4"]
    fields = {
        "Rewards": [{"rewardCategory": kind, "backgroundColor": color, "backgroundSprite": "mg_wedge",
                     "rewardAmount": amount, "confetiIcon": ICONS[kind]} for kind, amount, color in WHEEL],
        "rewardCategoryIcons": [{"category": kind, "rewardIcon": icon} for kind, icon in ICONS.items()],
        "pieceTemplate": "MiniGames/KnifeHitPiece",
        "knifeTemplate": "MiniGames/KnifeHitKnife",
        "knifeContainer": root + "/KnifeContainer",
        "wheelParent": root + "/WheelTable/Wheel",
        "playCost": KNIFE_COST,
        "popupPanel": ui + "/Popup",
        "hitButton": ui + "/HitButton",
        "rewardImagePopup": ui + "/Popup/Panel/Icon",
        "rewardTextPopup": ui + "/Popup/Panel/Amount",
        "turnCostText": ui + "/HitButton/Cost",
        "confetiEffect": root + "/Confetti",
        "WheelTable": root + "/WheelTable",
    }
    for kind in kinds:
        fields["total" + kind + "Text"] = ui + "/Balances/" + kind + "/Amount"
    balances = [balance(kind, ICONS[kind], -40 - 86 * i) for i, kind in enumerate(kinds)]
    hit = ui_button("HitButton", rect((1, 0), (1, 0), (-80, 80), (380, 200), (1, 0)), root, "HitReward",
                    "minigames_throw", "#D0503CFF", size=56)
    hit["children"].append({"name": "Cost", "components": [rect((0.5, 0), (0.5, 0), (0, 10), (300, 50), (0.5, 0)),
                                                           *text("0", size=34)]})
    hit["children"][0]["components"][0] = rect((0, 0.3), (1, 1), (0, 0), (0, 0))
    # The knife's blow shakes the wheel's table while the wheel slows.
    rest, up = (0, 1.2, 0), (0.06, 1.28, 0)
    shake = clip("Shake", 0.24, [channel("position", [(0, rest), (0.06, up), (0.12, rest), (0.18, up), (0.24, rest)])])
    animator = {"class": "Animator", "fields": {"controller": {
        "parameters": [{"name": "isKnifeHit", "type": "Bool"}],
        "clips": [shake],
        "states": [{"name": "Spinning", "transitions": [{"to": "Hit", "conditions": [{"parameter": "isKnifeHit",
                                                                                      "mode": "If"}]}]},
                   {"name": "Hit", "clip": "Shake", "transitions": [{"to": "Spinning", "conditions": [{"parameter": "isKnifeHit",
                                                                                      "mode": "IfNot"}]}]}]}}}
    data = {"objects": [{"name": root, "position": [0, 2000, 0], "layer": SCREEN,
                         "components": [{"class": "KnifeHit.GameController", "fields": fields},
                                        console_sounds(spin="console_wheel", hit="console_hit"),
                                        profile("KnifeHit", [(kind, ui + "/Balances/" + kind) for kind in kinds])],
                         "children": [
        camera("#2A2140FF"),
        world("WheelTable", (0, 1.2, 0), [animator], children=[
            sprite("Rim", (0, 0, BACK), (2 * WHEEL_RADIUS + 0.5,) * 2, "mg_disc", "#3B3355FF"),
            world("Wheel"),
            sprite("Hub", (0, 0, -0.5), (1.1, 1.1), "mg_disc", "#F4EEDCFF"),
        ]),
        world("KnifeContainer", (0, -3.7, 0)),
        confetti((0, 1.2, -1)),
        canvas([title("minigames_knifehit_title"),
                {"name": "Balances", "components": [full()], "children": balances},
                hit, close_button(root), popup(root, root)]),
    ]}]}
    write("templates/MiniGames/KnifeHit.json", data)

    piece = {"objects": [{"name": "KnifeHitPiece", "layer": SCREEN, "components": [
        {"class": "KnifeHit.Piece", "fields": {"backgroundImage": "KnifeHitPiece/Background",
                                               "rewardIcon": "KnifeHitPiece/Icon",
                                               "rewardAmount": "KnifeHitPiece/AmountCanvas/Amount"}}],
        "children": [
            sprite("Background", (0, 0, 0), (2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS), "mg_wedge"),
            # Sprites draw farthest first: the icon sits well in front of every slice.
            sprite("Icon", (0, -2.2, FRONT / 2), (0.75, 0.75)),
            # Inner and outer reach of the slice; a knife from below meets the lowest one first.
            world("Hit", (0, -2.0, 0), [{"class": "BoxCollider2D", "fields": {"size": [1.5, 1.6], "isTrigger": True}}]),
            world("LabelAnchor", (0, -1.35, 0)),
            screen_label("Amount", "KnifeHitPiece/LabelAnchor", size=38, width=160),
        ]}]}
    write("templates/MiniGames/KnifeHitPiece.json", piece)

    knife = {"objects": [{"name": "KnifeHitKnife", "layer": SCREEN, "components": [
        {"class": "KnifeHit.Knife"},
        {"class": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"class": "BoxCollider2D", "fields": {"size": [0.25, 0.3], "offset": [0, 0.6]}},
        {"class": "SpriteRenderer", "fields": {"texture": tex("mg_knife"), "size": [1.4, 1.4], "color": "#FFFFFFFF"}},
    ]}]}
    write("templates/MiniGames/KnifeHitKnife.json", knife)


# --- the coin drop --------------------------------------------------------------

# A drop costs 1 energy. The middle slot pays best and is the hardest to reach
# through the pegs; two slots pay less than a drop is worth to most players.
SLOTS = [("Gold", 25, "mg_coin"), ("Energy", 2, "mg_energy"), ("Gold", 100, "mg_coin"), ("Gem2", 1, "mg_gem2"),
         ("Gold", 5, "mg_coin")]
COIN_COST = 1
SLOT_WIDTH = 140     # board units (the board is scaled 0.01)
SLOT_XS = [SLOT_WIDTH * (i - 2) for i in range(5)]


def peg_rows():
    pegs = []
    for row in range(5):
        y = 650 - 90 * row
        offset = 0 if row % 2 == 0 else SLOT_WIDTH / 2
        for column in range(-3, 4):
            # Half a coin step off the coin's path, so that no coin is ever let go
            # balanced on the very top of a peg.
            x = column * SLOT_WIDTH + offset + 5
            if abs(x) <= 340:
                pegs.append(world("Peg", (x, y, 0), [
                    {"class": "CircleCollider2D", "fields": {"radius": 14, "bounciness": 0.35}},
                    {"class": "SpriteRenderer", "fields": {"texture": tex("mg_disc"), "size": [30, 30],
                                                           "color": "#C8C0E8FF"}}]))
    return pegs


def wall(name, x, y, w, h, color="#5A4E8AFF"):
    return world(name, (x, y, 0), [{"class": "BoxCollider2D", "fields": {"size": [w, h]}},
                                   {"class": "SpriteRenderer", "fields": {"size": [w, h], "color": color}}])


def coin_drop():
    root = "CoinDrop"
    ui = root + "/Canvas"
    board = root + "/Board"
    kinds = ["Gold", "Energy", "Gem1", "Gem2", "Gem3", "Gem4", "Money"]
    fields = {
        "RewardSlots": [{"rewardType": kind, "rewardTemplate": "MiniGames/CoinDropReward", "icon": icon,
                         "confetiIcon": icon, "rewardAmount": amount} for kind, amount, icon in SLOTS],
        "rewardSpawnPosition": [board + "/Slot0%d/RewardSpot" % (i + 1) for i in range(5)],
        "coinObjectTemplate": "MiniGames/CoinDropCoin",
        "minXLimit": -320, "maxXLimit": 320,
        "dropCost": COIN_COST,
        "popupPanel": ui + "/Popup",
        "coinContainer": board + "/CoinContainer",
        "rewardIcon": ui + "/Popup/Panel/Icon",
        "dropButton": ui + "/DropButton",
        "rewardAmount": ui + "/Popup/Panel/Amount",
        "dropCostText": ui + "/DropButton/Cost",
        "confetiEffect": root + "/Confetti",
        "coinSpeedTime": 0.03,
    }
    for kind in kinds:
        fields["total" + kind + "Text"] = ui + "/Balances/" + kind + "/Amount"
    icons = dict(ICONS)
    slots = []
    for i, x in enumerate(SLOT_XS):
        # The won reward rises out of its slot while the popup shows it.
        low, high = (0, 110, -100 * 0.02), (0, 230, -100 * 0.02)
        rise = clip("Rise", 0.4, [channel("position", [(0, low), (0.4, high)])])
        fall = clip("Settle", 0.2, [channel("position", [(0, high), (0.2, low)])])
        fly = {"class": "Animator", "fields": {"controller": {
            "parameters": [{"name": "isRewardFly", "type": "Bool"}],
            "clips": [rise, fall],
            "states": [{"name": "Resting", "clip": "Settle", "transitions": [{"to": "Flying", "conditions": [
                {"parameter": "isRewardFly", "mode": "If"}]}]},
                {"name": "Flying", "clip": "Rise", "transitions": [{"to": "Resting", "conditions": [
                    {"parameter": "isRewardFly", "mode": "IfNot"}]}]}]}}}
        slots.append(world("Slot0%d" % (i + 1), (x, 0, 0), children=[
            world("Bottom", (0, 45, 0), [{"class": "BoxCollider2D", "fields": {"size": [SLOT_WIDTH - 30, 50],
                                                                               "isTrigger": True}}],
                  tag="Slot0%d" % (i + 1)),
            sprite("Glow", (0, 80, 100 * MID), (SLOT_WIDTH - 12, 150), color="#3A3266FF"),
            world("RewardSpot", low, [fly]),
        ]))
    walls = [wall("Floor", 0, -10, 760, 20)]
    for i in range(6):
        walls.append(wall("Divider", -350 + SLOT_WIDTH * i, 80, 12, 160))
    walls += [wall("LeftSide", -382, 420, 16, 860), wall("RightSide", 382, 420, 16, 860)]
    balances = [balance(kind, icons[kind], -40 - 86 * i) for i, kind in enumerate(kinds)]
    drop = ui_button("DropButton", rect((1, 0), (1, 0), (-80, 80), (380, 200), (1, 0)), root, "DropCoin",
                     "minigames_drop", "#3C7AD0FF", size=56, interactable=False)
    drop["children"].append({"name": "Cost", "components": [rect((0.5, 0), (0.5, 0), (0, 10), (300, 50), (0.5, 0)),
                                                            *text("0", size=34)]})
    drop["children"][0]["components"][0] = rect((0, 0.3), (1, 1), (0, 0), (0, 0))
    lucky = world("LuckyCoin", (6.2, 2.6, 0), [
        {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": "#F6BE28FF", "emissionEnabled": True,
                                             "emissionColor": "#B08A1EFF"}},
        {"class": "RotateByTouch"}], scale=(1.6, 0.12, 1.6), rotation=(90, 0, 0))
    data = {"objects": [{"name": root, "position": [100, 2000, 0], "layer": SCREEN,
                         "components": [{"class": "CoinDrop.GameController", "fields": fields},
                                        console_sounds(bounce="console_bounce"),
                                        profile("CoinDrop", [(kind, ui + "/Balances/" + kind) for kind in kinds])],
                         "children": [
        camera("#1F2A40FF"),
        sprite("Back", (0, -0.2, BACK), (7.8, 8.8), color="#2C2552FF"),
        world("Board", (0, -4.4, 0), scale=(0.01, 0.01, 0.01), children=[
            world("CoinContainer"),
            *peg_rows(), *slots, *walls]),
        lucky,
        confetti((0, 0, -1)),
        canvas([title("minigames_coindrop_title"),
                {"name": "Balances", "components": [full()], "children": balances},
                label("Hint", rect((1, 1), (1, 1), (-40, -380), (420, 120), (1, 1)), phrase="minigames_lucky_coin",
                      size=30, align="UpperCenter"),
                drop, close_button(root), popup(root, root)]),
    ]}]}
    write("templates/MiniGames/CoinDrop.json", data)

    coin = {"objects": [{"name": "CoinDropCoin", "layer": SCREEN, "components": [
        {"class": "CoinDrop.CoinObject"},
        {"class": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 1, "gravityScale": 1.4}},
        {"class": "CircleCollider2D", "fields": {"radius": 30, "bounciness": 0.3, "friction": 0.2}},
        {"class": "SpriteRenderer", "fields": {"texture": tex("mg_coin"), "size": [64, 64], "color": "#FFFFFFFF"}},
    ]}]}
    write("templates/MiniGames/CoinDropCoin.json", coin)

    reward = {"objects": [{"name": "CoinDropReward", "layer": SCREEN, "components": [
        {"class": "CoinDrop.Reward", "fields": {"rewardAmountText": "CoinDropReward/AmountCanvas/Amount"}}],
        "children": [world("LabelAnchor", (0, -40, 0)),
                     screen_label("Amount", "CoinDropReward/LabelAnchor", size=40, width=140)]}]}
    write("templates/MiniGames/CoinDropReward.json", reward)


# --- the slot machine ------------------------------------------------------------

# A pull costs 20 money. A quarter of the pulls are steered onto a win, picked by
# the cumulative chances (cherry most often, the diamond rarely); the rest stop at
# random and only now and then show three equal symbols. Wins average more than a
# pull costs only when the big ones come, so a run of pulls can go either way.
SYMBOLS = [("Coin", 30, 35, "mg_cherry"), ("Coin", 40, 60, "mg_lemon"), ("Coin", 60, 75, "mg_clover"),
           ("Coin", 100, 85, "mg_bell"), ("Coin", 150, 92, "mg_star"), ("Coin", 250, 97, "mg_coin"),
           ("Diamond", 5, 100, "mg_diamond")]
PULL_COST = 20
CHANCE_RATIO = 25
ROW = 150


def slot_machine():
    root = "SlotMachine"
    ui = root + "/Canvas"
    reels = root + "/Machine/Reels"
    fields = {
        "SlotTypes": [{"rewardCategory": kind, "rewardValue": value, "rewardChance": chance, "slotIcon": icon}
                      for kind, value, chance, icon in SYMBOLS],
        "showRewardListTable": True,
        "rewardTablePanel": root + "/PayTable",
        "RewardListTable": [{"rewardImages": ["%s/PayTable/Row%d/Symbol%dCanvas/Symbol%d" % (root, i, k, k)
                                              for k in range(3)],
                             "rewardText": "%s/PayTable/Row%d/ValueCanvas/Value" % (root, i),
                             "rewardCurrencyIcon": "%s/PayTable/Row%d/CurrencyCanvas/Currency" % (root, i)}
                            for i in range(len(SYMBOLS))],
        "pullCost": PULL_COST,
        "chanceRatio": CHANCE_RATIO,
        "rows": [reels + "/Reel%d" % i for i in range(3)],
        "popupPanel": ui + "/Popup",
        "rewardIconGold": "mg_coin", "rewardIconDiamond": "mg_diamond",
        "priceText": ui + "/PullButton/Cost",
        "currentCoinsText": ui + "/Balances/Coin/Amount",
        "currentDiamondsText": ui + "/Balances/Diamond/Amount",
        "rewardTextPopup": ui + "/Popup/Panel/Amount",
        "rewardImagePopup": ui + "/Popup/Panel/Icon",
        "pullButton": ui + "/PullButton",
        "pullHandle": ui + "/PullHandle",
        "confetiEffect": root + "/Confetti",
        "rewardTextureGold": "mg_coin", "rewardTextureDiamond": "mg_diamond",
    }
    reel_nodes = []
    for i in range(3):
        symbols = [sprite("Symbol%d" % k, (0, ROW * k, 0), (120, 120)) for k in range(len(SYMBOLS))]
        # The reels start on different rows, so that they do not turn in step.
        reel_nodes.append(world("Reel%d" % i, (220 * (i - 1), -ROW * 2 * i, 0), [
            {"class": "SlotMachine.Column", "fields": {
                "currentSlot": 2 * i,
                "rowImages": ["%s/Reel%d/Symbol%d" % (reels, i, k) for k in range(len(SYMBOLS))],
                "minShiftCount": 14 + 4 * i, "maxShiftCount": 26 + 4 * i}}], children=symbols))
    face = "#7A2E3AFF"
    # The machine's face hides every row but the one in the window.
    masks = [sprite("MaskTop", (50, 560, 100 * FRONT), (840, 980), color=face),
             sprite("MaskBottom", (50, -560, 100 * FRONT), (840, 980), color=face)]
    windows = [sprite("Window%d" % i, (220 * (i - 1), 0, 100 * MID), (180, 150), color="#F4EEDCFF")
               for i in range(3)]
    pay_rows = []
    for i in range(len(SYMBOLS)):
        y = 3.3 - 1.05 * i
        anchors = [world("Anchor%d" % k, (0.7 * k, 0, 0)) for k in range(3)]
        anchors += [world("ValueAnchor", (2.7, 0, 0)), world("CurrencyAnchor", (3.9, 0, 0))]
        row_path = "%s/PayTable/Row%d" % (root, i)
        symbol_canvases = [canvas([{"name": "Symbol%d" % k, "components": [
            rect(size=(70, 70)), image("#FFFFFFFF", raycast=False),
            {"class": "ScreenLabel", "fields": {"target": row_path + "/Anchor%d" % k}}]}],
            order=LABEL_ORDER, name="Symbol%dCanvas" % k) for k in range(3)]
        currency = canvas([{"name": "Currency", "components": [
            rect(size=(60, 60)), image("#FFFFFFFF", raycast=False),
            {"class": "ScreenLabel", "fields": {"target": row_path + "/CurrencyAnchor"}}]}],
            order=LABEL_ORDER, name="CurrencyCanvas")
        pay_rows.append(world("Row%d" % i, (0, y, 0), children=anchors + symbol_canvases + [
            screen_label("Value", row_path + "/ValueAnchor", size=40, width=200), currency]))
    balances = [balance("Coin", "mg_coin", -40), balance("Diamond", "mg_diamond", -126)]
    pull = ui_button("PullButton", rect((0.5, 0), (0.5, 0), (-120, 60), (380, 170), (0.5, 0)), root, "CheckResults",
                     "minigames_pull", "#D0503CFF", size=56)
    pull["children"].append({"name": "Cost", "components": [rect((0.5, 0), (0.5, 0), (0, 8), (300, 50), (0.5, 0)),
                                                            *text("0", size=34)]})
    pull["children"][0]["components"][0] = rect((0, 0.3), (1, 1), (0, 0), (0, 0))
    handle = ui_button("PullHandle", rect((0.5, 0.5), (0.5, 0.5), (330, 60), (80, 280)), root, "CheckResults",
                       "minigames_handle", "#C9A640FF", size=30)
    # The handle belongs to the machine: it slides with it when the camera does.
    handle["components"].append({"class": "ScreenLabel", "fields": {"target": root + "/Machine/HandleAnchor"}})
    data = {"objects": [{"name": root, "position": [200, 2000, 0], "layer": SCREEN,
                         "components": [{"class": "SlotMachine.GameController", "fields": fields},
                                        console_sounds(spin="console_reels"),
                                        profile("SlotMachine", [("Coin", ui + "/Balances/Coin"),
                                                                ("Diamond", ui + "/Balances/Diamond")])],
                         "children": [
        camera("#2A1E2EFF", [{"class": "CameraDrag", "fields": {"minX": 200, "maxX": 204, "dragSpeed": 0.01}}]),
        world("Machine", (-1.2, 0.4, 0), children=[
            sprite("Body", (0.5, 0, BACK), (8.4, 6.4), color="#5A2030FF"),
            world("Reels", (0, 0.6, 0), scale=(0.01, 0.01, 0.01), children=reel_nodes + masks + windows),
            world("HandleAnchor", (4.1, 0.7, 0)),
        ]),
        world("PayTable", (4.4, 0, 0), children=[sprite("Board", (1.9, 0.15, BACK), (5.2, 7.8), color="#1E1830FF")]
              + pay_rows, ),
        confetti((-1.2, 1, -1)),
        canvas([title("minigames_slotmachine_title"),
                {"name": "Balances", "components": [full()], "children": balances},
                label("Hint", rect((1, 0), (1, 0), (-60, 60), (460, 120), (1, 0)), phrase="minigames_drag_hint",
                      size=30, align="LowerRight"),
                pull, handle, close_button(root), popup(root, root)]),
    ]}]}
    write("templates/MiniGames/SlotMachine.json", data)


if __name__ == "__main__":
    knife_hit()
    coin_drop()
    slot_machine()
