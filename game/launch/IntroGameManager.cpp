#include "game/launch/IntroGameManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

void IntroGameManager::Start() {
  engine::Text* title = chapterName.Get();
  if (!title) {
    engine::Log::Error("IntroGameManager on '", Name(), "': chapterName is not set");
    return;
  }
  title->SetText(engine::Localization::Instance().Text("chapter_name_prologue"));
}
