/*
 * Shows and hides the objects listed for a story step. ShowHideObjects runs the show list first
 * and the hide list second, so an object in both ends up hidden.
 */
#include "game/tasks/ATaskScript.h"

#include "engine/core/Log.h"
#include "game/interaction/ItemScript.h"

namespace {

constexpr const char* BILLBOARD = "CanvasBillboard";

void SetShown(engine::SceneObject& object, bool shown) {
  ItemScript* item = object.GetComponent<ItemScript>();
  // An object without an ItemScript is switched as a whole. With one, the object keeps its own
  // active state and only the script and its billboard change.
  if (!item) {
    object.SetActive(shown);
    return;
  }
  item->SetEnabled(shown);
  for (engine::Transform* child : object.GetTransform().Children())
    if (child->Object().Name() == BILLBOARD) {
      // Only the first direct child named CanvasBillboard is switched.
      child->Object().SetActive(shown);
      break;
    }
}

void SetAllShown(const ATaskScript& script, const std::vector<engine::Ref<engine::SceneObject>>& objects,
                 const char* field, bool shown) {
  for (const auto& object : objects) {
    // An empty entry is logged and the rest of the list still runs.
    if (object)
      SetShown(*object, shown);
    else
      engine::Log::Error(script.ClassName(), " on '", script.Name(), "': an entry of ", field, " is missing; skipped");
  }
}

}  // namespace

void ATaskScript::Describe(engine::ClassBuilder<ATaskScript>& c) {
  c.Field("_objectToShow", &ATaskScript::_objectToShow)
      .Field("_objectToHide", &ATaskScript::_objectToHide)
      .Method("StartScript", &ATaskScript::StartScript)
      .Method("AfterScriptEvent", &ATaskScript::AfterScriptEvent)
      .Method("ShowHideObjects", &ATaskScript::ShowHideObjects);
}

void ATaskScript::ShowHideObjects() {
  SetAllShown(*this, _objectToShow, "_objectToShow", true);
  SetAllShown(*this, _objectToHide, "_objectToHide", false);
}
