/*
 * Exercises the Animation component through real scene loading. A test loads a scene from JSON
 * text into a fresh World, plays clips by name, steps the world in frames of fixed length, and
 * then reads transforms, component fields, clip-end events or the captured log. Since the frame
 * length is fixed, the expected poses can be worked out by hand from the keys in the JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiClasses.h"

using namespace engine;

namespace {

// Sixty frames make one second, so a clip whose last key is at time 1 ends on the 60th frame after
// Play.
constexpr double FRAME = 1.0 / 60.0;

// A drawer whose front slides out and whose label lights up and turns clickable.
constexpr const char* DRAWER = R"({ "objects": [ { "name": "Drawer",
  "components": [ { "class": "Animation", "fields": { "clips": [
    { "name": "DrawerOpen", "channels": [
      { "path": "Front", "property": "position",
        "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 0, 0.5] } ] },
      { "path": "Front/Label", "property": "Image.color",
        "keys": [ { "time": 0, "value": [0, 0, 0, 1] }, { "time": 1, "value": [1, 0.5, 0, 1] } ] },
      { "path": "Front/Label", "property": "Image.raycastTarget",
        "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] } ] },
    { "name": "Spin", "wrap": "Loop", "channels": [
      { "property": "rotation", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 180, 0] } ] } ] }
  ] } } ],
  "children": [ { "name": "Front", "children": [ { "name": "Label",
    "components": [ { "class": "Image" } ] } ] } ] } ] })";

class AnimationTest : public testing::Test {
 protected:
  // The classes are registered before any test body runs, because the scenes name "Animation" and
  // "Image" as strings that the loader has to resolve.
  AnimationTest() : library(std::string(RILO_SOURCE_DIR) + "/content") {
    RegisterUiClasses();
    RegisterAnimClasses();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  bool Load(const std::string& text) { return library.LoadSceneText(world, text, "test.json"); }

  // Declared before anim, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the world outlives the system.
  World world;
  AnimSystem anim{world};
  ContentLibrary library;
};

}  // namespace

TEST_F(AnimationTest, PlaysForwardsThenBackwardsOnTransformsAndRegisteredFields) {
  ASSERT_TRUE(Load(DRAWER));
  Frames(1);
  Animation* animation = world.Find("Drawer")->GetComponent<Animation>();
  Transform& front = world.Find("Drawer/Front")->GetTransform();
  Image* label = world.Find("Drawer/Front/Label")->GetComponent<Image>();
  std::vector<std::string> ended;
  animation->onClipEnd.Subscribe([&](std::string clip) { ended.push_back(clip); });

  ASSERT_TRUE(animation->Play("DrawerOpen"));
  Frames(30);
  // 30 frames are 0.5 s, half of the clip: z is half of 0.5 and red half of 1. The boolean key at
  // 0.5 s has just been reached.
  EXPECT_NEAR(front.LocalPosition().z, 0.25f, 1e-4);
  EXPECT_NEAR(label->color.r, 0.5f, 1e-4);
  EXPECT_TRUE(label->raycastTarget);  // booleans hold each key until the next
  // 59 frames in all, one short of the end, so neither the stop nor the event may have come yet.
  // The next frame brings both, with the exact values of the last keys.
  Frames(29);
  EXPECT_TRUE(animation->IsPlaying("DrawerOpen"));
  EXPECT_TRUE(ended.empty());
  Frames(1);
  EXPECT_FLOAT_EQ(front.LocalPosition().z, 0.5f);
  EXPECT_EQ(label->color, (Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(animation->IsPlaying("DrawerOpen"));
  EXPECT_EQ(ended, std::vector<std::string>{"DrawerOpen"});

  // Closing as a door does: from the end, at speed -1, along the same clip.
  animation->SetTime("DrawerOpen", animation->Length("DrawerOpen"));
  animation->SetSpeed("DrawerOpen", -1);
  ASSERT_TRUE(animation->Play("DrawerOpen"));
  // 45 frames back from 1 s leave the clip at 0.25 s: z is 0.5 * 0.25 = 0.125, and the boolean is
  // again held by its key at 0.
  Frames(45);
  EXPECT_NEAR(front.LocalPosition().z, 0.125f, 1e-4);
  EXPECT_FALSE(label->raycastTarget);
  Frames(15);
  EXPECT_FLOAT_EQ(front.LocalPosition().z, 0);
  EXPECT_FALSE(animation->IsPlaying());
  // Running backwards into the start counts as an end too and raises the same event, hence the
  // second entry.
  EXPECT_EQ(ended.size(), 2u);

  // PlayBackwards from the closed pose starts at the clip's end.
  ASSERT_TRUE(animation->PlayBackwards("DrawerOpen"));
  Frames(1);
  // The clip stood at 0 after closing, so a start from there would have had nowhere to go; one
  // frame back from the end gives 1 - 1/60.
  EXPECT_NEAR(animation->Time("DrawerOpen"), 1 - FRAME, 1e-9);
}

TEST_F(AnimationTest, AClipPlayedFromAGivenTimeAtSpeedMinusOneStopsAtItsStart) {
  ASSERT_TRUE(Load(R"({ "objects": [ { "name": "Door", "components": [ { "class": "Animation", "fields": {
    "clips": [ { "name": "DoorOpen", "channels": [ { "path": "Hinge", "property": "rotation",
      "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 90, 0] } ] } ] } ] } } ],
    "children": [ { "name": "Hinge" } ] } ] })"));
  Animation* door = world.Find("Door")->GetComponent<Animation>();
  Transform& hinge = world.Find("Door/Hinge")->GetTransform();
  int ends = 0;
  door->onClipEnd.Subscribe([&](std::string) { ++ends; });
  struct Case {
    double from;      // seconds into the clip
    bool swinging;    // reversed while opening, rather than played from rest
    int framesToEnd;  // at 60 frames a second
  };
  // The cases run back from the end, from a quarter, from the middle of an opening swing, and from
  // 7 s. The last lies past the 1 s clip and is held to its end, so it takes 60 frames and not
  // 420.
  for (const Case c : {Case{1, false, 60}, Case{0.25, false, 15}, Case{0.5, true, 30}, Case{7, false, 60}}) {
    SCOPED_TRACE(c.from);
    ends = 0;
    if (c.swinging) {
      door->SetTime("DoorOpen", 0);
      door->SetSpeed("DoorOpen", 1);
      ASSERT_TRUE(door->Play("DoorOpen"));
      Frames(static_cast<int>(c.from * 60));
      EXPECT_NEAR(door->Time("DoorOpen"), c.from, 1e-6);
      // No second Play here: a change of sign on a playing clip turns it round at its present
      // time, as when a door is reversed half open.
      door->SetSpeed("DoorOpen", -1);  // from where it stands
    } else {
      door->SetTime("DoorOpen", c.from);  // past the end: from the end
      door->SetSpeed("DoorOpen", -1);
      ASSERT_TRUE(door->Play("DoorOpen"));
    }
    // An odd count is split unevenly so that the sum stays exact: 15 frames become 7 and 8. After
    // 7 frames from 0.25 s the hinge stands at 90 * (0.25 - 7/60) = 12 degrees.
    const int half = c.framesToEnd / 2;
    Frames(half);
    EXPECT_TRUE(door->IsPlaying("DoorOpen"));
    EXPECT_NEAR(hinge.LocalEulerAngles().y, 90 * (std::min(c.from, 1.0) - half * FRAME), 0.01);
    Frames(c.framesToEnd - half);
    EXPECT_FALSE(door->IsPlaying("DoorOpen"));
    EXPECT_NEAR(hinge.LocalEulerAngles().y, 0, 1e-4);
    EXPECT_EQ(door->Time("DoorOpen"), 0);
    EXPECT_EQ(ends, 1);
    Frames(10);
    EXPECT_EQ(ends, 1) << "it stays stopped at the start";
  }
}

TEST_F(AnimationTest, LoopingClipWrapsAndPlayStopsTheOthers) {
  ASSERT_TRUE(Load(DRAWER));
  Animation* animation = world.Find("Drawer")->GetComponent<Animation>();
  // Spin's channel has no path, so it turns the object that carries the Animation, not a child.
  Transform& drawer = animation->GetTransform();
  animation->Play("DrawerOpen");
  animation->Play("Spin");
  EXPECT_FALSE(animation->IsPlaying("DrawerOpen"));
  Frames(150);  // 2.5 s: a quarter into the second turn
  // Spin is 2 s long, so 2.5 s wraps to 0.5 s, and 180 * 0.5 / 2 gives 45 degrees.
  EXPECT_NEAR(drawer.LocalEulerAngles().y, 45, 1e-2);
  EXPECT_TRUE(animation->IsPlaying("Spin"));
}

TEST_F(AnimationTest, MissingPartsAreReportedOnceAndSkipped) {
  ASSERT_TRUE(Load(DRAWER));
  Animation* animation = world.Find("Drawer")->GetComponent<Animation>();
  world.Destroy(world.Find("Drawer/Front/Label"));
  Frames(1);
  LogCapture log;
  EXPECT_FALSE(animation->Play("Missing"));
  EXPECT_TRUE(log.Contains("no clip 'Missing'"));
  animation->Play("DrawerOpen");
  Frames(60);
  // The destroyed label was the target of two channels, the colour and the raycast flag; 60 frames
  // of playing add no further messages.
  EXPECT_EQ(log.Count("no child 'Front/Label'"), 2);  // one per channel, not one per frame
  // The channel on Front still runs to its last key: a missing target costs only its own channels.
  EXPECT_FLOAT_EQ(world.Find("Drawer/Front")->GetTransform().LocalPosition().z, 0.5f);
}

TEST_F(AnimationTest, BrokenClipsAreRefusedWithTheirReason) {
  struct Case {
    const char* clip;
    const char* reason;
  };
  const Case cases[] = {
      {R"({ "name": "A", "channels": [ { "property": "Image.colour", "keys": [ { "time": 0, "value": 1 } ] } ] })",
       "no field 'colour'"},
      {R"({ "name": "A", "channels": [ { "property": "rotation", "keys": [ { "time": 0, "value": 1 } ] } ] })",
       "lists of 3 numbers"},
      {R"({ "name": "A", "channels": [ { "property": "scale", "keys": [ { "time": 1, "value": [1, 1, 1] },
           { "time": 0.5, "value": [1, 1, 1] } ] } ] })",
       "must not go down"},
      {R"({ "name": "A", "wrap": "Forever" })", "wrap is Once"},
      {R"({ "name": "A", "lenght": 1 })", "unknown key 'lenght'"},
  };
  // Each clip is wrapped in the same otherwise valid scene, so the refusal comes from the clip.
  // The capture is created anew per case, and the expected text must come from that load.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    LogCapture log;
    const std::string scene = std::string(R"({ "objects": [ { "name": "Broken", "components": [
      { "class": "Animation", "fields": { "clips": [ )") +
                              c.clip + "] } } ] } ] }";
    EXPECT_FALSE(Load(scene));
    EXPECT_TRUE(log.Contains(c.reason));
    // One bad clip refuses the whole scene: the object that carries it must not be left in the
    // world.
    EXPECT_EQ(world.Find("Broken"), nullptr);
  }
}
