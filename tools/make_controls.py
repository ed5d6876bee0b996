#!/usr/bin/env python3
"""Writes the controls page's row template (content/templates/Settings/ControlsRow.json),
which every story scene's settings make one row of per action."""
from scene_kit import CONTROLS_ROW, controls_row, write

write("templates/" + CONTROLS_ROW + ".json", controls_row())
