"""The player and the story's managers, one template each (templates/Player.json,
templates/Managers.json, written by tools/make_story_templates.py), and each scene's
copy of them: a scene builds the player or managers it wants with scene_kit, and the
copy states only how that differs from the template, its references into the scene
(the HUD, the player's camera) among them, since a template cannot reach outside itself."""
import scene_kit
from template_instance import instance

PLAYER = "Player"
MANAGERS = "Managers"
MANAGERS_PATH = MANAGERS + "/"  # the managers' objects as the scenes name them ("Managers/TaskManager")

# What the template leaves for each scene to say: the fields that name the scene's objects.
SCENE_FIELDS = {
    "AdvancedGameManager": ["CameraMain"],
    "TaskManager": ["Panel_Task", "_dayNight"],
    "SpeechManager": ["_speechTextMe", "_speechTextRilo", "_typewriterMe", "_typewriterRilo", "_speechTextOther",
                      "_typewriterOther", "speechPanel", "riloAnimator"],
}


def player_template():
    """The player as it stands in the templates folder: at the origin, falls counted from 0 m."""
    return scene_kit.story_player([0, 0, 0], 0.0)


def player(wanted):
    """A scene's player (scene_kit.story_player, changed as the scene needs) as a copy of the template."""
    return instance(PLAYER, player_template(), wanted)


def managers_node(game_manager, story_managers):
    """The managers under one object, as the template holds them and the scenes name them."""
    return {"name": MANAGERS, "children": [game_manager] + list(story_managers)}


def managers_template():
    node = managers_node(scene_kit.game_manager(), scene_kit.story_managers([]))
    for child in node["children"]:
        for component in child["components"]:
            for field in SCENE_FIELDS.get(component["class"], []):
                component.get("fields", {}).pop(field, None)
    return node


def managers(game_manager, story_managers):
    """A scene's managers (scene_kit.game_manager and story_managers, changed as the scene needs)
    as a copy of the template."""
    return instance(MANAGERS, managers_template(), managers_node(game_manager, story_managers))
