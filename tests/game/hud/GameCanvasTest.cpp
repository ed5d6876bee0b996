#include "engine/core/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "tests/game/hud/HudFixture.h"

using namespace engine;

using GameCanvasTest = HudFixture;

TEST_F(GameCanvasTest, ChangeNotificationsShowSignedAmountsAndLeaveZeroAlone) {
  BuildScene();
  const std::pair<int, std::string> cases[] = {{5, "+5"}, {-5, "-5"}, {0, "-5"}};
  for (const auto& [amount, shown] : cases) {
    canvas->Show_SpendGet(amount);
    EXPECT_EQ(canvas->moneyCounters->Text_SpendGetNotification->GetText(), shown) << amount;
  }
}

TEST_F(GameCanvasTest, ASecondWarningReplacesTheFirstAndKeepsThePanelTwoSecondsLonger) {
  BuildScene();
  canvas->ShowWarningPanel("Insufficent Money!", false);
  Seconds(1.5);
  canvas->ShowWarningPanel("Saved", true);
  Seconds(1.9);
  ASSERT_TRUE(canvas->warningPanel->Panel_WarningPanel->ActiveSelf()) << "still up 1.9 s after the second warning";
  EXPECT_EQ(canvas->warningPanel->Panel_WarningPanel->GetComponentInChildren<Text>()->GetText(), "Saved");
  EXPECT_EQ(canvas->warningPanel->Panel_WarningPanel->GetComponent<Image>()->color,
            canvas->warningPanel->color_positive);
  Seconds(0.2);
  EXPECT_FALSE(canvas->warningPanel->Panel_WarningPanel->ActiveSelf());
}

TEST_F(GameCanvasTest, HintsAndTheMapCaptionFollowTheControls) {
  BuildScene(ControllerType::Mobile);
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map");
  canvas->Show_GrabbingHint();
  canvas->Show_RepareHint();
  EXPECT_EQ(canvas->hintLines->Text_GrabHint->GetText(), "GRAB");
  EXPECT_EQ(canvas->hintLines->Text_RepairHint->GetText(), "REPAIR");
  BuildScene(ControllerType::PC);
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map (M)");
  canvas->Show_GrabbingHint();
  EXPECT_EQ(canvas->hintLines->Text_GrabHint->GetText(), "E TO GRAB");
}

TEST_F(GameCanvasTest, WithoutHungerAndThirstTheFoodAndDrinkSectionIsHidden) {
  BuildScene(ControllerType::PC, false, false);
  EXPECT_FALSE(canvas->statusBars->Panel_FoodDrink->ActiveSelf());
  BuildScene(ControllerType::PC, true, false);
  EXPECT_TRUE(canvas->statusBars->Panel_FoodDrink->ActiveSelf());
  EXPECT_TRUE(canvas->statusBars->Panel_Thirst->ActiveSelf());
  EXPECT_FALSE(canvas->statusBars->Panel_Hungriness->ActiveSelf());
}

TEST_F(GameCanvasTest, EscapePausesAndResumesAndTimeStandsStill) {
  BuildScene();
  Tap(Key::Escape);
  EXPECT_TRUE(canvas->IsPaused());
  EXPECT_TRUE(canvas->pauseMenu->Panel_Pause->ActiveSelf());
  EXPECT_EQ(Time::Scale(), 0.0f);
  EXPECT_TRUE(Input::CursorVisible());
  const double before = world.GetTime().gameTime;
  Frames(30);
  EXPECT_EQ(world.GetTime().gameTime, before);
  Tap(Key::Escape);
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_EQ(Time::Scale(), 1.0f);
  EXPECT_EQ(Input::LockState(), CursorLockMode::Locked);
}

TEST_F(GameCanvasTest, EscapeClosesAnOpenNoteWithoutPausing) {
  BuildScene();
  canvas->Show_Note("Dear diary");
  Seconds(0.3);
  EXPECT_TRUE(canvas->noteReader->Panel_Note->ActiveSelf());
  manager->CurrentMode = Mode::ReadingNote;
  Tap(Key::Escape);
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
}

TEST_F(GameCanvasTest, EscapeClosesTheMapButKeepsThePointerFreeWhileMLocksIt) {
  BuildScene();
  Tap(Key::M);
  ASSERT_TRUE(canvas->mapScreen->MapPanel->ActiveSelf());
  EXPECT_TRUE(canvas->mapScreen->MapPanelCamera->ActiveSelf());
  EXPECT_TRUE(Input::CursorVisible());
  Tap(Key::Escape);
  EXPECT_FALSE(canvas->mapScreen->MapPanel->ActiveSelf());
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_TRUE(Input::CursorVisible()) << "this path leaves the pointer alone";
  Tap(Key::M);
  Tap(Key::M);
  EXPECT_FALSE(canvas->mapScreen->MapPanel->ActiveSelf());
  EXPECT_EQ(Input::LockState(), CursorLockMode::Locked);
}

TEST_F(GameCanvasTest, TheMechanicButtonAcceptsOnePressPerQuarterSecond) {
  BuildScene();
  // Moves the clock off zero, so that the time stored by the first press can be told from 0.
  Seconds(1);
  canvas->Click_Tab();
  const float first = canvas->lastTabClick;
  EXPECT_GT(first, 0.0f);
  Seconds(0.1);
  canvas->Click_Tab();
  EXPECT_EQ(canvas->lastTabClick, first);
  // Now 0.3 s after the accepted press but only 0.2 s after the refused one. That this press
  // counts shows that a refused press does not start the quarter second again.
  Seconds(0.2);
  canvas->Click_Tab();
  EXPECT_GT(canvas->lastTabClick, first);
}

TEST_F(GameCanvasTest, GameOverShowsItsPanelFourSecondsLaterAndStopsTheClock) {
  BuildScene();
  canvas->Show_GameOverPanel();
  Seconds(3.9);
  EXPECT_FALSE(canvas->gameOverScreen->Panel_GameOver->ActiveSelf());
  Seconds(0.2);
  EXPECT_TRUE(canvas->gameOverScreen->Panel_GameOver->ActiveSelf());
  EXPECT_FALSE(canvas->Panel_GameUI->ActiveSelf());
  EXPECT_EQ(Time::Scale(), 0.0f);
  Tap(Key::Escape);
  EXPECT_FALSE(canvas->IsPaused());
}

TEST_F(GameCanvasTest, ScenesAndScriptsReachTheHudsOperationsByName) {
  const ClassInfo* info = ClassRegistry::Global().Find<GameCanvas>();
  ASSERT_NE(info, nullptr);
  for (const char* name : {"UpdateStatus",      "Show_SpendGet",   "Show_SpendEnergy",   "UpdateHealth",
                           "UpdateStamina",     "UpdateHungerUI",  "UpdateThirstUI",     "Hide_Warning_Not",
                           "Show_WarningShort", "Hide_Warning",    "ShowHint",           "Show_GrabbingHint",
                           "Hide_GrabbingHint", "Show_RepareHint", "Hide_RepareHint",    "Show_Note",
                           "Hide_Note",         "Blink",           "Show_GameOverPanel", "ToogleMap",
                           "Click_Tab"})
    EXPECT_NE(info->FindMethod(name), nullptr) << name;
  BuildScene();
  canvas->Object().SendMessage("Show_GrabbingHint");
  EXPECT_TRUE(canvas->hintLines->Text_GrabHint->Object().ActiveSelf());
  EXPECT_EQ(canvas->hintLines->Text_GrabHint->GetText(), "E TO GRAB");
}

TEST_F(GameCanvasTest, AWarningUpWhileTheCanvasIsSwitchedOffStillClosesOnTime) {
  BuildScene();
  canvas->ShowWarningPanel("It is locked. Need the right Key!", false);
  Seconds(0.5);
  canvas->Object().SetActive(false);  // its routines end with it
  Seconds(0.5);
  canvas->Object().SetActive(true);
  Seconds(0.9);
  EXPECT_TRUE(canvas->warningPanel->Panel_WarningPanel->ActiveSelf()) << "1.9 s after the warning";
  Seconds(0.2);
  EXPECT_FALSE(canvas->warningPanel->Panel_WarningPanel->ActiveSelf());

  canvas->ShowWarningPanel("Saved", true);
  canvas->Object().SetActive(false);
  Seconds(3);
  canvas->Object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(canvas->warningPanel->Panel_WarningPanel->ActiveSelf()) << "its time passed while the canvas was off";
}

TEST_F(GameCanvasTest, AShortMessageStandsItsTimeThoughTheLineIsClearedAtOnce) {
  BuildScene();
  canvas->Show_WarningShort("Locked! Find the key.");
  canvas->Hide_Warning();  // what every interaction and every turn of the aim does
  Seconds(2.9);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), "Locked! Find the key.");
  Seconds(0.2);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), "") << "gone by itself after 3 s";
  canvas->Show_WarningShort("First");
  Seconds(2);
  canvas->Show_WarningShort("Second");
  Seconds(1.5);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), "Second") << "the first one's time does not take the second away";
  canvas->Hide_Warning();
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), "Second");
  Seconds(1.6);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), "");
}

TEST_F(GameCanvasTest, TheCookingStartFollowsTheEnergyBothWays) {
  BuildScene();
  canvas->Cooking_Game_Panel = Panel("CookingGame", false);
  canvas->Cooking_Game_Start_button = Panel("Start")->AddComponent<Button>();
  manager->SpendEnergy(SettingsStore::Main().GetInt("Energy", manager->StartingEnergyAmount));
  canvas->Show_CookingGameWarning();
  EXPECT_FALSE(canvas->Cooking_Game_Start_button->interactable) << "0 energy";
  manager->Get(CollactableType::Energy, Constants::KITCHEN_COOKING_GAME_ENERGY_COST);
  EXPECT_TRUE(canvas->Cooking_Game_Start_button->interactable) << "energy earned while the prompt is up";
  manager->SpendEnergy(1);
  EXPECT_FALSE(canvas->Cooking_Game_Start_button->interactable);
  canvas->Cooking_Game_Panel->SetActive(false);
  manager->Get(CollactableType::Energy, 5);
  canvas->Show_CookingGameWarning();
  EXPECT_TRUE(canvas->Cooking_Game_Start_button->interactable) << "energy earned before the prompt opens again";
}

// The mini house's HUD has no map, notes or bars: what the scene or a script asks of a
// panel it lacks is logged, naming the panel and the operation, and skipped.
TEST_F(GameCanvasTest, AnOperationOfAPanelTheSceneLacksIsLoggedAndSkipped) {
  BuildScene();
  canvas->mapScreen = nullptr;
  canvas->noteReader = nullptr;
  canvas->statusBars = nullptr;
  LogCapture log;
  canvas->ToogleMap();
  canvas->Show_Note("Dear diary");
  canvas->UpdateHealth();
  Tap(Key::M);
  EXPECT_TRUE(log.Contains("GameCanvas on 'Canvas': no MapScreen set; ToogleMap skipped"));
  EXPECT_TRUE(log.Contains("no NoteReader set; Show_Note skipped"));
  EXPECT_TRUE(log.Contains("no StatusBars set; UpdateHealth skipped"));
  EXPECT_FALSE(map->MapPanel->ActiveSelf());
  canvas->Click_Pause();
  EXPECT_TRUE(canvas->IsPaused()) << "the panels it has still answer";
}
