#!/usr/bin/env python3
"""Writes the skin shop as two templates the main menu places: the shop's panel
(templates/Menu/SkinShop.json), put over the menu's buttons, and Rilo's preview
(templates/Menu/SkinPreview.json: Rilo/RiloPreview with its own camera and light).
The menu (content/scenes/MainMenu.json, written by hand) places both and wires them
to its own objects in the shop's overrides: the skins of the preview, and what its
back button switches. Run it again after editing."""
import scene_kit
from scene_kit import button, call, full, icon, image, label, rect, way_back

SHOP = "SkinShop"  # the panel's root: its own paths start here
PREVIEW = "SkinPreview"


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
    # The skins and the back button's switches are the menu's to set: they name its objects.
    fields = {"pricePanel": SHOP + "/PricePanel", "skinName": SHOP + "/SkinName", "price": SHOP + "/PricePanel/Price",
              "userMoney": SHOP + "/Money/Text", "buyButton": SHOP + "/BuyButton",
              "selectButton": SHOP + "/SelectButton", "selectedButton": SHOP + "/SelectedButton",
              "rightArrowButton": SHOP + "/RightArrow", "leftArrowButton": SHOP + "/LeftArrow",
              "NoMoneyWarning": SHOP + "/NoMoneyWarning"}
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
                way_back(button("BackButton", rect((0, 0), (0, 0), (40, 40), (300, 100), (0, 0)), [],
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


if __name__ == "__main__":
    scene_kit.write("templates/Menu/SkinShop.json", {"objects": [shop_panel()]})
    scene_kit.write("templates/Menu/SkinPreview.json", {"objects": [preview()]})
