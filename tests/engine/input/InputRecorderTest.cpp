#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

using InputRecorderPlay = InputFixture;

// What a source feeds is written on its frame; what Input makes of it (the mouse as touch 0) is not.
TEST_F(InputRecorderPlay, WritesEachSourceFeedOnItsFrameAndNothingInputDerives) {
  const auto file = std::filesystem::temp_directory_path() / "rilo-recorder-test.jsonl";
  InputScript script;
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(file, script, error)) << error;
  Input::SetMouseActsAsTouch(true);
  Frame([] { Input::FeedKey(Key::W, true); });
  Frame([] {
    Input::FeedMouseMove({100, 620}, {3, -2});
    Input::FeedMouseButton(0, true);
  });
  Frame([] {
    Input::FeedScroll({0, 1});
    Input::FeedPadAxis(PadAxis::LeftX, 0.5f);
    Input::FeedTouch(3, TouchPhase::Began, {10, 700});
    Input::FeedFocus(false);
  });
  EXPECT_EQ(Input::TouchCount(), 2) << "the mouse is touch 0 beside finger 3";
  recorder.Stop();
  Input::SetMouseActsAsTouch(false);
  EXPECT_EQ(ReadFile(file),
            "{\"frame\":1,\"key_down\":\"W\"}\n"
            "{\"frame\":2,\"mouse_move\":[3.0,-2.0],\"pos\":[100.0,100.0]}\n"
            "{\"frame\":2,\"mouse_down\":0}\n"
            "{\"frame\":3,\"scroll\":[0.0,1.0]}\n"
            "{\"frame\":3,\"pad_axis\":\"leftx\",\"value\":0.5}\n"
            "{\"frame\":3,\"touch\":{\"id\":3,\"phase\":\"began\",\"pos\":[10.0,20.0]}}\n"
            "{\"frame\":3,\"focus\":false}\n");
  std::filesystem::remove(file);
}

// The recording played back feeds Input the same events on the same frames.
TEST_F(InputRecorderPlay, ARecordingPlaysBackToTheSameInput) {
  const auto file = std::filesystem::temp_directory_path() / "rilo-recorder-replay.jsonl";
  {
    InputScript script;
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(file, script, error)) << error;
    Frame([] { Input::FeedMouseMove({200, 300}, {5, 5}); });
    Frame([] { Input::FeedPadConnected(true); });
    Frame([] {
      Input::FeedPadButton(PadButton::A, true);
      Input::FeedKey(Key::E, true);
    });
  }
  Input::Reset();
  world.GetTime() = {};
  InputScript replay;
  std::string error;
  ASSERT_TRUE(replay.Load(file, error)) << error;
  ASSERT_EQ(replay.Events().size(), 4u);
  world.AddSystem(&replay);
  Frame();
  EXPECT_EQ(Input::MousePosition(), (Vector2{200, 300}));
  EXPECT_FALSE(Input::PadConnected());
  Frame();
  EXPECT_TRUE(Input::PadConnected());
  EXPECT_FALSE(Input::GetKey(Key::E));
  Frame();
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(Input::GetKeyDown(Key::E));
  EXPECT_TRUE(replay.Finished());
  std::filesystem::remove(file);
}

TEST(InputRecorderStart, AFileThatCannotBeWrittenIsRefusedByName) {
  InputScript script;
  InputRecorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Start("/nonexistent-folder/run.jsonl", script, error));
  EXPECT_NE(error.find("/nonexistent-folder/run.jsonl"), std::string::npos) << error;
}
