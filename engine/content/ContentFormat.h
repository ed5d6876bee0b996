// The content file format, and reading its text. Scenes (content/scenes/) and
// templates (content/templates/<path>.json) share one shape:
//
//   { "objects": [
//       { "name": "Canvas", "tag": "Untagged", "layer": 5, "active": true,
//         "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [ { "class": "SceneLoader", "enabled": true,
//                           "fields": { "MenuPanel": "Canvas/MenuPanel" } } ],
//         "children": [ { "name": "MenuPanel" } ] },
//       { "template": "Services", "name": "Services", "position": [0, 0, 0] } ],
//   "generatedBy": "tools/make_scenes.py" }
//
// - Only "name" is required (defaults: tag "Untagged", layer 0, active, identity
//   pose, scale 1, no components, no children; a component is enabled). An
//   unknown key is an error, so a typo never passes silently.
// - "rotation" is Euler degrees, local to the parent like position and scale.
// - "template" puts a copy of a template's root here; only name, active,
//   position, rotation, scale and "overrides" may be given (name defaults to the
//   template's). Templates may include templates, never themselves.
// - "overrides" changes that one copy, stating only what differs from the template:
//     "overrides": [
//       {"path": "Hints", "class": "RewardHintManager", "fields": {"hintTasks": [2]}},
//       {"path": "Hints", "class": "RewardHintManager", "enabled": false},
//       {"path": "Panel/Ads", "active": false},
//       {"path": "Panel", "children": [{"name": "Extra"}]}]
//   "path" names an object inside the copy from below its root ("" is the root
//   itself) and may reach into copies nested in it; "class" picks the first of its
//   components of that class. A path, class or field that is not there refuses the
//   file. The paths in override fields and in added objects resolve inside the
//   copy first, as the template's own paths do ("HUD/Hints" for a template whose
//   root is "HUD"), then among the objects where the instance is written.
// - "generatedBy" names the tool that writes the file; the loader ignores it.
// - A template file holds exactly one root object. Its path is relative to
//   content/templates, without ".json"; "..", absolute paths and backslashes are
//   refused.
// - Field values go through the class registry. A reference is a path of names
//   from the file's root objects ("Canvas/MenuPanel"); inside a template, from
//   the template's own root, so each copy points into itself. The first object
//   of a name wins; null is an empty reference. Event bindings are lists of
//   {"target": path, "method": "Class.Method" or "Method", "argument": value}, or
//   with "arguments": [v1, v2, ...] for several (or [] for none; never both keys).
//   "SetActive" works on any object. A binding that writes no argument passes the
//   event's own when its method takes it, none otherwise. The arguments are checked
//   against the method's parameters when the file is read, like fields; an object
//   parameter is a path of the file (or null).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Parses JSON into a Value that keeps the order of the file. A repeated key is an
// error; errors say where ("line 3, column 7: ...").
bool ParseContentText(std::string_view text, Value& out, std::string& error);

// The same, for a document that is read and kept as it is (a scene's or a template's):
// all of its lists and objects live in one arena that the document owns and frees at
// once, instead of an allocation for each. Read it or copy from it; a value moved out
// would keep pointing into the arena. nullptr, with `error` set, when refused.
std::shared_ptr<const Value> ParseContentDocument(std::string_view text, std::string& error);

bool ReadContentFile(const std::filesystem::path& path, std::string& text, std::string& error);

// Template paths come from data; none may reach outside the templates folder.
bool CheckTemplatePath(std::string_view path, std::string& error);

}  // namespace engine
