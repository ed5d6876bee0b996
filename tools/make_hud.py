#!/usr/bin/env python3
"""Writes the story scenes' shared HUD, content/templates/HUD/HUD.json (scene_kit's
hud_template): the game's HUD with its panels, the task and speech panels and the
chapter title. Each story scene places a copy (hud_instance) and overrides only what
is its own."""
from scene_kit import HUD_TEMPLATE, hud_template, write

write("templates/" + HUD_TEMPLATE + ".json", {"objects": [hud_template()]})
