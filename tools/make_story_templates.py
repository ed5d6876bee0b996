#!/usr/bin/env python3
"""Writes the templates every story scene places: the player (templates/Player.json) and
the managers of the economy, sounds, tasks and speech (templates/Managers.json). The
scenes' copies are written by their own generators (see tools/story_templates.py)."""
import scene_kit
import story_templates

if __name__ == "__main__":
    scene_kit.write("templates/" + story_templates.PLAYER + ".json", {"objects": [story_templates.player_template()]})
    scene_kit.write("templates/" + story_templates.MANAGERS + ".json",
                    {"objects": [story_templates.managers_template()]})
