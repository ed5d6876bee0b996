#include "game/hud/ScannerMonitor.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/daynight/NightSwitcher.h"

namespace {

void Write(const ScannerMonitor& monitor, const engine::Ref<engine::Text>& line, const char* field, std::string text) {
  if (!line) {
    engine::Log::Error("ScannerMonitor on '", monitor.Name(), "': ", field, " is not set");
    return;
  }
  line->SetText(std::move(text));
}

}  // namespace

void ScannerMonitor::Describe(engine::ClassBuilder<ScannerMonitor>& c) {
  // A renamed member still compiles with its old string here, so the two have to be kept in step
  // by hand.
  c.Field("monitorCanvas", &ScannerMonitor::monitorCanvas)
      .Field("topText", &ScannerMonitor::topText)
      .Field("middleText", &ScannerMonitor::middleText)
      .Field("bottomText", &ScannerMonitor::bottomText)
      .Method("ShowCanvas", &ScannerMonitor::ShowCanvas)
      .Method("HideCanvas", &ScannerMonitor::HideCanvas)
      .Method("SetTopText", &ScannerMonitor::SetTopText)
      .Method("SetMiddleText", &ScannerMonitor::SetMiddleText)
      .Method("SetBottomText", &ScannerMonitor::SetBottomText);
}

void ScannerMonitor::Awake() {
  for (NightSwitcher* switcher : GetWorld().FindAll<NightSwitcher>()) {
    if (!switcher->scannerMonitor || &switcher->scannerMonitor->Object() != &Object()) continue;
    switcher->onCountdownStarted.Subscribe(this, [this](const std::string& top) {
      ShowCanvas();
      SetTopText(top);
      SetBottomText("");
    });
    switcher->onCountdownShown.Subscribe(this, [this](const std::string& left) { SetMiddleText(left); });
    switcher->onNightBegan.Subscribe(this, [this] { HideCanvas(); });
  }
}

void ScannerMonitor::ShowCanvas() { SetShown(true); }
void ScannerMonitor::HideCanvas() { SetShown(false); }

void ScannerMonitor::SetShown(bool shown) {
  if (!monitorCanvas) {
    engine::Log::Error("ScannerMonitor on '", Name(), "': monitorCanvas is not set");
    return;
  }
  monitorCanvas->SetActive(shown);
}

// The text is moved through to Write, not copied again.
void ScannerMonitor::SetTopText(std::string text) { Write(*this, topText, "topText", std::move(text)); }
void ScannerMonitor::SetMiddleText(std::string text) { Write(*this, middleText, "middleText", std::move(text)); }
void ScannerMonitor::SetBottomText(std::string text) { Write(*this, bottomText, "bottomText", std::move(text)); }
