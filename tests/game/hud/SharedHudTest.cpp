// Every story scene places a copy of the one shared HUD: a template reaches only inside
// itself, so each copy links it to its own scene (the map camera, the player), and only
// the scene that opens a chapter shows the chapter's title.
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/Minimap.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

struct StoryScene {
  int index;
  const char* name;
  bool opensAChapter;
};

}  // namespace

using SharedHudTest = GameFixture;

TEST_F(SharedHudTest, EachStorySceneLinksItsCopyToItsOwnMapCameraAndPlayer) {
  for (const StoryScene& scene :
       {StoryScene{1, "Intro", true}, StoryScene{2, "PlayerRoom", false}, StoryScene{4, "RiloRoom", false}}) {
    SCOPED_TRACE(scene.name);
    ASSERT_TRUE(world.Scenes().LoadNow(scene.index));
    Frames(1);
    GameCanvas* canvas = GameCanvas::Instance.Get();
    ASSERT_TRUE(canvas);
    Transform* title = canvas->GetTransform().Find("ChapterTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Object().ActiveSelf(), scene.opensAChapter);

    ASSERT_TRUE(canvas->mapScreen && canvas->mapScreen->MapPanelCamera);
    EXPECT_NE(canvas->mapScreen->MapPanelCamera->GetComponent<Minimap>(), nullptr)
        << "the scene's own map camera, following its player";
    canvas->ToogleMap();
    EXPECT_TRUE(canvas->mapScreen->MapPanelCamera->ActiveSelf()) << "the map shows what the scene's camera sees";
    canvas->ToogleMap();
    EXPECT_FALSE(canvas->mapScreen->MapPanelCamera->ActiveSelf());
  }
}
