// The items' own effects: old paper, notes, bins and the bed.
#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/NoteScript.h"
#include "game/player/CameraScript.h"
#include "game/town/DayNightManager.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace {

// Adds bins, boxes and a clock to the play scene. The clock is created on demand, so tests that
// don't deal with time run without one.
class Items : public InteractionFixture {
 protected:
  void SetUp() override { BuildPlay(); }

  // A bin with two box models, its trigger 3 m ahead on the floor.
  ItemScript* Bin() {
    engine::SceneObject& bin = world.CreateObject("Bin");
    bin.SetTag("Item");
    bin.GetTransform().SetPosition({0, 0.5f, 3});
    auto* trigger = bin.AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    auto* models = bin.AddComponent<BinScript>();
    for (const char* name : {"BoxA", "BoxB"}) {
      engine::SceneObject& model = world.CreateObject(name, &bin);
      // The models start hidden and are listed in creation order, which is the order in which the
      // bin reveals them.
      model.SetActive(false);
      models->Boxes.emplace_back(&model);
    }
    auto* item = bin.AddComponent<ItemScript>();
    item->itemType = ItemType::Bin;
    return item;
  }
  // A box falling into the bin from above, or held still above it.
  ItemScript* Box(const char* name, bool kinematic) {
    engine::SceneObject& box = world.CreateObject(name);
    box.SetTag("Item");
    // Same x and z as the bin, so a box that is free to move drops straight into the trigger.
    box.GetTransform().SetPosition({0, 1.6f, 3});
    box.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<engine::Rigidbody>()->isKinematic = kinematic;
    box.AddComponent<BoxScript>();
    auto* item = box.AddComponent<ItemScript>();
    item->itemType = ItemType::Box;
    item->Name = "Box";
    return item;
  }
  void SetClock(float hour) {
    // The first call creates the clock and runs a frame to let it start. The time is written after
    // that, so startup can't overwrite it. Later calls just move the time, which is in seconds:
    // hour 14 becomes 50400.
    if (!clock) {
      clock = world.CreateObject("Clock").AddComponent<DayNightManager>();
      clock->sunRiseHour = 6;
      clock->sunSetHour = 20;
      Frames(1);
    }
    clock->time = hour * 3600;
  }
  DayNightManager* clock = nullptr;
};

}  // namespace

TEST_F(Items, OldPaperCrumplesThenFallsThenGoes) {
  ItemScript* paper = Item("Paper", 1.0f, ItemType::OldPaper, InteractionType::Remove);
  auto* body = paper->Object().AddComponent<engine::Rigidbody>();
  // The paper hangs still at first, so the later checks can tell when it was released to fall.
  body->isKinematic = true;
  body->useGravity = false;
  // The order of the two children matters: the second one is hidden when the paper falls, so the
  // pin has to come after the sheet.
  world.CreateObject("Sheet", &paper->Object());
  engine::SceneObject& pin = world.CreateObject("Pin", &paper->Object());
  Frames(2);
  hero->Interact();
  EXPECT_TRUE(paper->isInteracted);
  Seconds(1.0);
  EXPECT_TRUE(body->isKinematic) << "still crumpling";
  Seconds(0.2);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(pin.ActiveSelf()) << "the second child hides as it falls";
  // 3.3 s after the interaction, the paper has finished falling and is destroyed.
  Seconds(2.1);
  EXPECT_FALSE(world.Find("Paper"));
}

TEST_F(Items, ANoteOpensOnTheNotePanelAndHidesInTheWorld) {
  ItemScript* note = Item("Note", 1.0f, ItemType::Note, InteractionType::Read);
  auto* reader = note->Object().AddComponent<NoteScript>();
  reader->noteText = "Back soon.";
  reader->meshRenderer = note->Object().AddComponent<engine::MeshRenderer>();
  Frames(2);
  hero->Interact();
  Seconds(0.5);
  EXPECT_TRUE(reader->isReading);
  EXPECT_FALSE(reader->meshRenderer->Enabled());
  EXPECT_EQ(manager->CurrentMode, Mode::ReadingNote);
  EXPECT_TRUE(canvas->noteReader->Panel_Note->ActiveSelf());
  EXPECT_EQ(canvas->noteReader->CurrentNote.Get(), reader);
  canvas->Hide_Note();
  Frames(1);
  EXPECT_FALSE(world.Find("Note")) << "a closed note is gone";
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
}

TEST_F(Items, ABinSwallowsDroppedBoxesNotCarriedOnesAndShowsItsModelsInTurn) {
  ItemScript* bin = Bin();
  BinScript* models = bin->GetComponent<BinScript>();
  Box("Held", true);
  Seconds(0.5);
  EXPECT_TRUE(world.Find("Held")) << "a carried (kinematic) box stays";
  // Removed so that the checks below concern the dropped boxes alone.
  world.Destroy(world.Find("Held"));
  // Box 1 shows the first model and box 2 the second. Box 3 has no model left, but is still
  // swallowed and leaves both showing.
  for (int n = 1; n <= 3; ++n) {
    Box("Dropped", false);
    Seconds(1.0);
    EXPECT_FALSE(world.Find("Dropped")) << "box " << n;
    EXPECT_TRUE(models->Boxes[0]->ActiveSelf()) << "box " << n;
    EXPECT_EQ(models->Boxes[1]->ActiveSelf(), n >= 2) << "box " << n;
  }
}

TEST_F(Items, ABoxIsCarriedOneAtATimeAndThrownBackAtItsOwnSize) {
  world.BeginCreationBatch();
  camera->AddComponent<CameraScript>();
  world.EndCreationBatch();
  ItemScript* first = Box("First", false);
  // Differs from the 0.3 that Box sets, so the check after the throw shows that the box's own size
  // came back and not a fixed one.
  first->GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
  ItemScript* second = Box("Second", false);
  Frames(1);
  auto* box = first->GetComponent<BoxScript>();
  box->Interact();
  EXPECT_TRUE(box->isHolding);
  EXPECT_TRUE(hero->isHoldingBox);
  EXPECT_TRUE(first->GetTransform().Parent() == &camera->GetTransform());
  // The refusal comes from the player's holding state, since this box itself is free.
  second->GetComponent<BoxScript>()->Interact();
  EXPECT_FALSE(second->GetComponent<BoxScript>()->isHolding) << "one box at a time";
  Frames(1);  // the camera turns to its starting look
  box->Interact();
  EXPECT_FALSE(box->isHolding);
  EXPECT_FALSE(hero->isHoldingBox);
  EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 0.4f);
  // Taken at the moment of the throw, so the velocity is compared with the direction the camera
  // had then. The frames after it let physics apply the throw.
  const engine::Vector3 facing = camera->GetTransform().Forward();
  Frames(3);
  const engine::Vector3 velocity = box->rigidbody->velocity;
  EXPECT_GT(engine::Vector3::Dot(velocity, facing), 2.0f) << "thrown the way the camera looks";
  EXPECT_GT(velocity.y, 1.0f) << "and upwards";
}

TEST_F(Items, TheBedRefusesBeforeSunsetAndOtherwiseSleepsAndHeals) {
  engine::SceneObject& blinkObject = world.CreateObject("Blink", &canvas->Object());
  canvas->screenEffects->image_Blinking = blinkObject.AddComponent<engine::Image>();
  auto* blink = blinkObject.AddComponent<engine::Animation>();
  for (const char* name : {"GotoSleep", "Blink"}) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = 3;
    blink->AddClip(clip);
  }
  struct Case {
    float hour;
    bool sleeps;
  };
  for (Case c : {Case{14, false}, Case{22, true}, Case{5, true}}) {
    ItemScript* bed = Item("Bed", 1.0f, ItemType::Bed, InteractionType::Sleep);
    SetClock(c.hour);
    hero->Health = 40;
    hero->LastInteractedTime = -10;
    const int day = clock->day;
    Frames(2);
    hero->Interact();
    Frames(1);
    EXPECT_EQ(Warning() == "You can't go to bed before sunset!", !c.sleeps) << c.hour << ":00";
    EXPECT_EQ(blink->IsPlaying("GotoSleep"), c.sleeps) << "the eyes close";
    Seconds(2.1);
    EXPECT_EQ(blink->IsPlaying("Blink"), c.sleeps) << "and open again";
    EXPECT_FLOAT_EQ(hero->Health, c.sleeps ? 90.0f : 40.0f) << c.hour << ":00";
    EXPECT_FLOAT_EQ(clock->time, c.sleeps ? 6 * 3600.0f : c.hour * 3600) << c.hour << ":00";
    // Sleeping after midnight keeps the day; before it, the night ends the day.
    EXPECT_EQ(clock->day, day + (c.hour == 22 ? 1 : 0)) << c.hour << ":00";
    Seconds(2.6);
    world.Destroy(&bed->Object());
    canvas->Hide_Warning_Not();
    Frames(1);
  }
}
