#include "engine/ui/UiClasses.h"

#include <optional>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScreenTargets.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/OrientationNotice.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Where a scripted click by name lands: a path names one object; a bare name takes the
// first active one with a rectangle, since a decoration may share a button's name.
std::optional<Vector2> ClickTargetCentre(World& world, const std::string& nameOrPath) {
  const UiRect* rect = nullptr;
  if (nameOrPath.find('/') != std::string::npos) {
    const SceneObject* object = world.Find(nameOrPath);
    rect = object ? object->GetComponent<UiRect>() : nullptr;
  } else {
    for (SceneObject* object : world.AllObjects()) {
      if (object->IsDestroying() || !object->ActiveInHierarchy() || object->Name() != nameOrPath) continue;
      if ((rect = object->GetComponent<UiRect>())) break;
    }
  }
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

}  // namespace

void RegisterUiClasses() {
  ScreenTargets::Register(&ClickTargetCentre);
  ClassRegistry& registry = ClassRegistry::Global();
  registry.Add<UiRect>("UiRect");
  registry.Add<Canvas>("Canvas");
  registry.Add<Text>("Text");
  registry.Add<Image>("Image");
  // Before its subclasses, which find its fields and methods through it.
  registry.Add<Selectable>("Selectable");
  registry.Add<Button>("Button");
  registry.Add<Slider>("Slider");
  registry.Add<Toggle>("Toggle");
  registry.Add<LocalizedText>("LocalizedText");
  registry.Add<OrientationNotice>("OrientationNotice");
  registry.Add<Typewriter>("Typewriter");
}

}  // namespace engine
