#!/usr/bin/env python3
"""Writes every generated scene and template again, in the order they build on each
other (Rilo and the street's townsfolk before the scenes that place them). Run it
after changing tools/scene_kit.py or any generator; commit what it writes."""
import os
import subprocess
import sys

GENERATORS = ["make_story_templates", "make_controls", "make_rilo", "make_townsfolk", "make_shop", "make_minigames", "make_hud", "make_prologue", "make_player_room",
              "make_mini_house", "make_rilo_house", "make_skin_shop", "make_menu_stage"]

here = os.path.dirname(os.path.abspath(__file__))
for name in GENERATORS:
    if subprocess.run([sys.executable, os.path.join(here, name + ".py")]).returncode != 0:
        sys.exit(f"make_scenes: {name}.py failed")
