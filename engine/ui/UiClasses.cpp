#include "engine/ui/UiClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine {

void RegisterUiClasses() {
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
}

}  // namespace engine
