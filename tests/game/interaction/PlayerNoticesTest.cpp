// What the world tells the player goes out as events: with no HUD the aim, the
// items and the doors still run and say what they would show; with one, each
// notice reaches its widget, and no prompt outlives what it offered.
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlayerNotices.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/NoteScript.h"
#include "game/inventory/SellerScript.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace {

// Each test starts from the full play set-up. Some then take the HUD away and listen to the static
// events and the log, while the others keep it and read the canvas widgets, so a notice is checked
// both where it is raised and where it is shown. The helpers act on the fixture's shared world,
// canvas and ring, and a test that removes the HUD must do so before it adds anything that would
// look for one.
class PlayerNoticesTest : public InteractionFixture {
 protected:
  void SetUp() override { BuildPlay(); }

  // The work ring lives on the HUD: it goes too, and a ring of the world's own takes its place.
  void RemoveTheHud() {
    // The object goes at the end of a frame, hence the frame run here. After this call the
    // fixture's canvas pointer must not be used, and the ring is replaced because the old one went
    // with the HUD.
    world.Destroy(&canvas->Object());
    Frames(1);
    ring = world.CreateObject("Ring").AddComponent<engine::Image>();
  }

  // A placed piece a metre ahead, worn halfway.
  PhysicalEquipmentDetails* WornPiece() {
    // With a unit box scaled to 0.2, the near face lies at 1.1 - 0.1 = 1 m from the origin along
    // z, at eye height.
    engine::SceneObject& object = world.CreateObject("Armchair");
    object.SetTag("Item");
    object.GetTransform().SetPosition({0, EYE, 1.1f});
    object.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    object.AddComponent<engine::BoxCollider>();
    auto* piece = object.AddComponent<PhysicalEquipmentDetails>();
    // Below full health, so that there is something to repair and the repair prompt has a reason
    // to appear beside the grab prompt.
    piece->Health = 50;
    return piece;
  }

  bool Shown(const engine::Text* line) const { return line->Object().ActiveSelf(); }
};

}  // namespace

TEST_F(PlayerNoticesTest, WithNoHudTheWorldRunsAndSaysWhatItWouldShow) {
  RemoveTheHud();
  const engine::SceneObject& listener = world.CreateObject("Listener");
  std::vector<std::string> warnings;
  std::vector<bool> highlights;  // each change of the aim's highlight
  PlayerNotices::OnWarning.Subscribe(&listener, [&](const std::string& text, bool) { warnings.push_back(text); });
  HeroPlayerScript::OnAimHighlight.Subscribe(&listener, [&](bool shown) {
    // Repeats are dropped, so the test does not depend on how many frames raise the same value:
    // false, false, true, true, false is kept as false, true, false.
    if (highlights.empty() || highlights.back() != shown) highlights.push_back(shown);
  });
  engine::LogCapture log;
  // This frame passes with nothing in front of the player and gives the first false in the list.
  Frames(1);
  ItemScript* spot = WorkSpot("Dirt", 1.0f, InteractionType::Clean, Hand_Type::Clean, 4);
  // The wrong hand for a Clean spot, so that Interact answers with the "Clean Needed!" warning
  // instead of working on it.
  hands->Switch_Hand(Hand_Type::Repair);
  Frames(2);
  hero->Interact();
  // Destroying the spot while it is aimed at must also switch the highlight off, which gives the
  // last false.
  world.Destroy(&spot->Object());
  Frames(2);
  engine::SceneObject& doorObject = world.CreateObject("Door");
  auto* door = doorObject.AddComponent<DoorScript>();
  door->isLocked = true;
  door->giveLockMessage = true;
  Frames(1);
  door->TryToOpen(nullptr);

  EXPECT_EQ(warnings, (std::vector<std::string>{"Clean Needed!", DoorScript::LOCKED_MESSAGE}));
  EXPECT_EQ(highlights, (std::vector<bool>{false, true, false})) << "off while nothing was aimed at, on, off";
  EXPECT_FALSE(log.Contains("GameCanvas")) << "nothing asks for a HUD";
}

TEST_F(PlayerNoticesTest, ANoteWithNothingToShowItOnStaysInTheWorldToBeReadLater) {
  RemoveTheHud();
  ItemScript* note = Item("Note", 1.0f, ItemType::Note, InteractionType::Read);
  auto* reader = note->Object().AddComponent<NoteScript>();
  reader->meshRenderer = note->Object().AddComponent<engine::MeshRenderer>();
  Frames(2);
  engine::LogCapture log;
  hero->Interact();
  EXPECT_TRUE(log.Contains("NoteScript on 'Note': no HUD in this scene"));
  // Interact has to give up before it changes any of this. A note hidden or a mode changed with no
  // window to close would leave the player stuck and the note unreadable.
  EXPECT_FALSE(reader->isReading);
  EXPECT_TRUE(reader->meshRenderer->Enabled());
  EXPECT_TRUE(note->Object().GetComponent<engine::Collider>()->Enabled());
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
}

TEST_F(PlayerNoticesTest, WithNoHudAWindowThatCannotOpenSaysSoAndTheRestGoesOn) {
  RemoveTheHud();
  // Marks the seller as already met, so that Talk goes straight to the shop instead of speaking a
  // meeting line.
  Store().SetInt(SellerScript::MET_KEY, 1);
  SellerScript* seller = world.CreateObject("Seller").AddComponent<SellerScript>();
  MechanicSelectionManager* tools = world.CreateObject("Tools").AddComponent<MechanicSelectionManager>();
  Frames(1);
  struct Case {
    const char* window;
    std::function<void()> open;
    const char* logged;
  };
  const Case cases[] = {
      {"the seller's shop", [&] { seller->Talk(); },
       "SellerScript on 'Seller': no HUD in this scene; the shop cannot open"},
      {"the hammer's inventory", [&] { tools->Click_Select_Mechanic(2); },
       "MechanicSelectionManager: no HUD in this scene; the inventory window cannot open"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that the message of one window cannot satisfy the check
    // for the other.
    engine::LogCapture log;
    c.open();
    EXPECT_TRUE(log.Contains(c.logged)) << c.window;
    EXPECT_EQ(manager->CurrentMode, Mode::Free) << c.window;
  }
  // Choosing the tool and opening its window are separate results: the second fails here and the
  // first must still hold.
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Build) << "the hammer is in hand all the same";
}

TEST_F(PlayerNoticesTest, EachNoticeReachesItsWidget) {
  struct Case {
    const char* notice;
    std::function<void()> raise;
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {"a warning", [] { PlayerNotices::Warn("Locked!"); }, [this] { return Warning() == "Locked!"; }},
      {"a short message", [] { PlayerNotices::Say("Find the key."); },
       [this] { return canvas->hintLines->Text_Info->GetText() == "Find the key."; }},
      {"the aim's highlight", [] { HeroPlayerScript::OnAimHighlight.Invoke(true); },
       [this] { return CrosshairFilled(); }},
      {"the grab prompt", [] { HeroPlayerScript::OnGrabHint.Invoke(true); },
       [this] { return Shown(canvas->hintLines->Text_GrabHint.Get()); }},
      {"the repair prompt", [] { HeroPlayerScript::OnRepairHint.Invoke(true); },
       [this] { return Shown(canvas->hintLines->Text_RepairHint.Get()); }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.shown()) << c.notice << " before it is raised";
    c.raise();
    EXPECT_TRUE(c.shown()) << c.notice;
  }
  // Each goes with its own withdrawal.
  PlayerNotices::ClearShortMessage();
  HeroPlayerScript::OnAimHighlight.Invoke(false);
  HeroPlayerScript::OnGrabHint.Invoke(false);
  HeroPlayerScript::OnRepairHint.Invoke(false);
  for (std::size_t i = 2; i < std::size(cases); ++i) EXPECT_FALSE(cases[i].shown()) << cases[i].notice << " withdrawn";
  EXPECT_TRUE(cases[1].shown()) << "a short message stands its time, withdrawn or not";
  Seconds(3.1);
  EXPECT_FALSE(cases[1].shown()) << "a short message after its time";
  EXPECT_EQ(canvas->warningPanel->Panel_WarningPanel->GetComponent<engine::Image>()->color,
            canvas->warningPanel->color_negative);
  PlayerNotices::Warn("Well done!", true);
  EXPECT_EQ(canvas->warningPanel->Panel_WarningPanel->GetComponent<engine::Image>()->color,
            canvas->warningPanel->color_positive);
}

TEST_F(PlayerNoticesTest, TurningAwayFromAWornPieceTakesBothItsPromptsAway) {
  WornPiece();
  Frames(2);
  ASSERT_TRUE(Shown(canvas->hintLines->Text_GrabHint.Get()));
  ASSERT_TRUE(Shown(canvas->hintLines->Text_RepairHint.Get()));
  camera->GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_FALSE(Shown(canvas->hintLines->Text_GrabHint.Get()));
  EXPECT_FALSE(Shown(canvas->hintLines->Text_RepairHint.Get())) << "no repair offered for what is not aimed at";
}
