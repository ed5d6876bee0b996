// ScannerMonitor: a monitor in the world with three text lines, shown, filled and
// hidden as it hears the night switcher that names it (its scannerMonitor).
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class ScannerMonitor : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> monitorCanvas;
  engine::Ref<engine::Text> topText;
  engine::Ref<engine::Text> middleText;
  engine::Ref<engine::Text> bottomText;

  static void Describe(engine::ClassBuilder<ScannerMonitor>& c);

  void Awake() override;

  void ShowCanvas();
  void HideCanvas();
  void SetTopText(std::string text);
  void SetMiddleText(std::string text);
  void SetBottomText(std::string text);

 private:
  void SetShown(bool shown);
};
