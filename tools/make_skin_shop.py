#!/usr/bin/env python3
"""Puts the skin shop into the main menu (content/scenes/MainMenu.json): the shop's
panel over the menu and, behind it, Rilo's preview (Rilo/RiloPreview) with its own
camera and light; the menu's skin button opens it. Run it again after editing: it
replaces what it put there before and leaves the rest of the menu as it is."""
import json
import os

from scene_kit import CONTENT, button, call, full, icon, image, label, rect, way_back

MENU = os.path.join(CONTENT, "scenes", "MainMenu.json")
SHOP = "Canvas/SkinShop"
PREVIEW = "SkinPreview"
RILO = PREVIEW + "/RiloPreview"
SKINS = ["Default", "SkinMint", "SkinLavender", "SkinPanda", "SkinEmber", "SkinRobo"]


def toggles(opening):
    """What the skin button (opening) or the back button (closing) switches."""
    return [call("SetActive", opening, SHOP), call("SetActive", opening, PREVIEW),
            call("SetActive", not opening, "Canvas/MenuPanel"), call("SetActive", not opening, "Canvas/Background")]


def arrow(name, x, caption, method):
    return button(name, rect(pos=(x, 40), size=(140, 140)), [call("SkinShopUI." + method, target=SHOP)],
                  caption=caption, color="#00000080", size=72)


def no_money_warning():
    """Shown by the shop when the money is short; it fades and hides itself."""
    def keys(alpha):
        return [{"time": 0, "value": [0.78, 0.16, 0.16, alpha]}, {"time": 1.5, "value": [0.78, 0.16, 0.16, alpha]},
                {"time": 2.2, "value": [0.78, 0.16, 0.16, 0]}]
    return {"name": "NoMoneyWarning", "active": False, "components": [
        rect(pos=(0, -250), size=(900, 100)), image("#C62828E0", raycast=False),
        {"class": "Animation", "fields": {"clip": "Show", "clips": [{"name": "Show", "length": 2.2, "channels": [
            {"property": "Image.color", "keys": keys(0.88)}]}],
            "onClipEnd": [call("SetActive", False, SHOP + "/NoMoneyWarning")]}}],
        "children": [label("Text", full(), phrase="skins_no_money", size=40)]}


def shop_panel():
    fields = {"_defaultSkin": RILO + "/Default", "_skins": [RILO + "/" + name for name in SKINS],
              "pricePanel": SHOP + "/PricePanel", "skinName": SHOP + "/SkinName", "price": SHOP + "/PricePanel/Price",
              "userMoney": SHOP + "/Money/Text", "buyButton": SHOP + "/BuyButton",
              "selectButton": SHOP + "/SelectButton", "selectedButton": SHOP + "/SelectedButton",
              "rightArrowButton": SHOP + "/RightArrow", "leftArrowButton": SHOP + "/LeftArrow",
              "NoMoneyWarning": SHOP + "/NoMoneyWarning", "_riloManager": RILO}
    return {"name": "SkinShop", "active": False, "components": [full(), {"class": "SkinShopUI", "fields": fields}],
            "children": [
                label("Title", rect((0.5, 1), (0.5, 1), (0, -80), (900, 110)), phrase="menu_skins", size=72),
                {"name": "Money", "components": [rect((1, 1), (1, 1), (-40, -40), (320, 80), (1, 1)),
                                                  image("#000000A0", raycast=False)], "children": [
                    icon("Icon", rect((0, 0.5), (0, 0.5), (16, 0), (56, 56), (0, 0.5)), "icon_coin", "#FFD54FFF"),
                    label("Text", rect((1, 0.5), (1, 0.5), (-20, 0), (220, 70), (1, 0.5)), value="0", size=44,
                          align="MiddleRight", color="#FFE082FF")]},
                label("SkinName", rect(pos=(0, 330), size=(900, 100)), value="", size=64),
                {"name": "PricePanel", "components": [rect(pos=(0, -250), size=(320, 80)),
                                                       image("#000000A0", raycast=False)], "children": [
                    icon("Icon", rect((0, 0.5), (0, 0.5), (20, 0), (56, 56), (0, 0.5)), "icon_coin", "#FFD54FFF"),
                    label("Price", rect((1, 0.5), (1, 0.5), (-24, 0), (220, 70), (1, 0.5)), value="", size=44,
                          align="MiddleRight", color="#FFE082FF")]},
                arrow("LeftArrow", -560, "<", "ClickLeftButton"),
                arrow("RightArrow", 560, ">", "ClickRightButton"),
                button("BuyButton", rect(pos=(0, -390), size=(480, 110)), [call("SkinShopUI.ClickBuyButton", target=SHOP)],
                       phrase="skins_buy", color="#2E7D32FF"),
                button("SelectButton", rect(pos=(0, -390), size=(480, 110)),
                       [call("SkinShopUI.ClickSelectButton", target=SHOP)], phrase="skins_select", active=False),
                button("SelectedButton", rect(pos=(0, -390), size=(480, 110)), [], phrase="skins_selected",
                       color="#4A4760FF", active=False),
                way_back(button("BackButton", rect((0, 0), (0, 0), (40, 40), (300, 100), (0, 0)), toggles(False),
                                phrase="hud_back", color="#00000080")),
                no_money_warning(),
            ]}


def preview():
    """Rilo on a turntable of light, seen by her own camera from the front."""
    return {"name": PREVIEW, "active": False, "children": [
        {"name": "Camera", "position": [0, 0.85, 3.7], "rotation": [5, 180, 0], "components": [
            {"class": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 20,
                                           "clearFlags": "SolidColor", "backgroundColor": [0.16, 0.15, 0.24, 1]}}]},
        {"name": "Light", "rotation": [35, 150, 0], "components": [
            {"class": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9, 1], "intensity": 1.1}}]},
        {"name": "Floor", "position": [0, -0.02, 0], "scale": [1.4, 0.04, 1.4], "components": [
            {"class": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.3, 0.28, 0.42, 1]}}]},
        {"template": "Rilo/RiloPreview", "name": "RiloPreview", "position": [0, 0, 0], "rotation": [0, 0, 0]},
    ]}


def main():
    with open(MENU, encoding="utf-8") as source:
        menu = json.load(source)
    objects = [o for o in menu["objects"] if o.get("name") != PREVIEW]
    canvas = next(o for o in objects if o.get("name") == "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "SkinShop"]
    # Over the menu and under the question and loading panels.
    at = next(i for i, c in enumerate(canvas["children"]) if c.get("name") == "MenuPanel") + 1
    canvas["children"].insert(at, shop_panel())
    panel = next(c for c in canvas["children"] if c.get("name") == "MenuPanel")
    skin_button = next(c for c in panel["children"] if c.get("name") == "SkinButton")
    click = next(c for c in skin_button["components"] if c["class"] == "Button")
    click["fields"]["onClick"] = toggles(True) + [call("SkinShopUI.ShowUI", target=SHOP)]
    at = next(i for i, o in enumerate(objects) if o.get("name") == "Canvas")
    objects.insert(at, preview())
    menu["objects"] = objects
    with open(MENU, "w", encoding="utf-8") as out:
        json.dump(menu, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
