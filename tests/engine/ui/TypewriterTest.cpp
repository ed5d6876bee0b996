/*
 * Checks how a Typewriter reveals a line in the Text beside it and fades it away again. Time moves
 * only through world frames, so the tests run a number of seconds and then read the text, its
 * alpha and the writer's state. They also cover a new line during a fade, zero speed and duration,
 * and an object without a Text.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class TypewriterTest : public testing::Test {
 protected:
  TypewriterTest() {
    SceneObject& object = world.CreateObject("Line");
    text = object.AddComponent<Text>();
    // An alpha below 1 shows whether a fade puts back the colour the text had or just makes it
    // opaque.
    text->color = {1, 1, 1, 0.8f};
    writer = object.AddComponent<Typewriter>();
    writer->lettersPerSecond = 10;
    writer->disappearDuration = 0.5f;
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.35 s gives 21 frames even if the division lands
    // just under 21.
    for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5); ++i) world.Frame(FRAME);
  }

  World world;
  Text* text = nullptr;
  Typewriter* writer = nullptr;
};

TEST_F(TypewriterTest, TypesLetterByLetterCountingCyrillicLettersNotBytes) {
  text->SetText("old");
  writer->TypeOut("Привет, Аня");
  EXPECT_EQ(text->GetText(), "");
  EXPECT_TRUE(writer->IsTyping());
  // At 10 letters a second the checks fall mid-letter, away from frame rounding: 3.5 gives 3
  // letters, 8.5 gives 8 with the comma and space, and 13.5 exceeds all 11.
  Seconds(0.35);
  EXPECT_EQ(text->GetText(), "При");
  Seconds(0.5);
  EXPECT_EQ(text->GetText(), "Привет, ");
  Seconds(0.5);
  EXPECT_EQ(text->GetText(), "Привет, Аня");
  EXPECT_FALSE(writer->IsTyping());
}

TEST_F(TypewriterTest, DisappearsByFadingThenLeavesTheTextEmptyWithItsColour) {
  writer->TypeOut("Hi");
  Seconds(0.5);
  writer->Disappear();
  Seconds(0.25);
  EXPECT_EQ(text->GetText(), "Hi");
  // Halfway through the 0.5 s fade, 0.8 falls to 0.4. The tolerance covers one frame's step, 0.8 /
  // 30, about 0.027.
  EXPECT_NEAR(text->color.a, 0.4f, 0.03f);
  Seconds(0.3);
  EXPECT_EQ(text->GetText(), "");
  EXPECT_FLOAT_EQ(text->color.a, 0.8f);
  EXPECT_FALSE(writer->IsDisappearing());
}

TEST_F(TypewriterTest, ANewLineDuringTheFadeStartsAfreshAtFullColour) {
  writer->TypeOut("first");
  writer->Finish();
  EXPECT_EQ(text->GetText(), "first");
  writer->Disappear();
  Seconds(0.25);
  writer->TypeOut("second");
  EXPECT_FLOAT_EQ(text->color.a, 0.8f);
  // Six letters need 0.6 s. The full second also runs past the moment the interrupted fade would
  // have ended and emptied the text.
  Seconds(1);
  EXPECT_EQ(text->GetText(), "second");
  EXPECT_FLOAT_EQ(text->color.a, 0.8f);
}

TEST_F(TypewriterTest, NoSpeedShowsTheLineAtOnceAndNoFadeClearsAtOnce) {
  writer->lettersPerSecond = 0;
  writer->disappearDuration = 0;
  writer->TypeOut("at once");
  EXPECT_EQ(text->GetText(), "at once");
  writer->Disappear();
  EXPECT_EQ(text->GetText(), "");
}

TEST(TypewriterAlone, WithoutATextItLogsAndTypesNothing) {
  World world;
  Typewriter* writer = world.CreateObject("Bare").AddComponent<Typewriter>();
  LogCapture log;
  writer->TypeOut("lost");
  world.Frame(FRAME);
  writer->Disappear();
  EXPECT_TRUE(log.Contains("Typewriter on 'Bare': no Text"));
}

}  // namespace
