// A speech panel and a dialogue area as a scene file gives them: the lines load
// from content, and the player's body walking into the volume plays them.
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "game/speech/DialogueArea.h"
#include "game/speech/SpeechManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Components point to objects by path, and a path may name an object further down, as the first
// line does with "Hero". The hero stands at the origin without gravity, so he stays within the
// porch's box, four units wide, and sets off its trigger with no movement. The spoken texts are
// keys, shown as the phrases they stand for.
constexpr std::string_view SCENE = R"({"objects": [
  {"name": "SpeechPanel", "active": false, "children": [
    {"name": "Me", "components": [{"class": "Text"}, {"class": "Typewriter", "fields": {"lettersPerSecond": 60}}]},
    {"name": "Rilo", "components": [{"class": "Text"}, {"class": "Typewriter"}]}]},
  {"name": "Speech", "components": [
    {"class": "AudioSource", "fields": {"playOnAwake": false}},
    {"class": "SpeechManager", "fields": {"_speechTextMe": "SpeechPanel/Me", "_speechTextRilo": "SpeechPanel/Rilo",
      "_typewriterMe": "SpeechPanel/Me", "_typewriterRilo": "SpeechPanel/Rilo", "_audioSource": "Speech",
      "speechPanel": "SpeechPanel"}}]},
  {"name": "Porch", "components": [
    {"class": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
    {"class": "DialogueArea", "fields": {"_id": 21, "_objectiveName": "porch", "_speechList": [
      {"SpeakerName": "Me", "SpeechText": "menu_title", "SpeakerObject": "Hero", "duration": 1.5},
      {"SpeakerName": "Me", "SpeechText": "menu_continue", "duration": 1}]}}]},
  {"name": "Hero", "tag": "Player", "position": [0, 0, 0], "components": [
    {"class": "BoxCollider", "fields": {"size": [0.5, 1.8, 0.5]}},
    {"class": "Rigidbody", "fields": {"useGravity": false}}]}
]})";

using SpeechContentTest = GameFixture;

TEST_F(SpeechContentTest, ThePlayerInsideTheVolumeHearsTheAuthoredLinesInTurn) {
  std::string events;
  // Names are joined without a separator, so "porch" also proves the dialogue ended once. The
  // handler holds a local by reference and has to be unsubscribed before the test returns.
  const auto ended = DialogueArea::OnDialogueEnded.Subscribe([&](const std::string& name) { events += name; });
  ASSERT_TRUE(content.LoadSceneText(world, SCENE, "speech.json"));
  // Enough for the physics to notice the overlap and start the first line.
  Frames(2);
  ASSERT_NE(world.Find("SpeechPanel"), nullptr) << "the first line opens the panel";
  engine::Text* me = world.Find("SpeechPanel/Me")->GetComponent<engine::Text>();
  // The checks fall inside the lines, which last 1.5 and 1 seconds: about 1 second is in the
  // first, 2 in the second, and 3 is past the end at 2.5. At 60 letters a second the twelve
  // characters of the first text take 0.2 seconds, so it is fully written when read.
  Seconds(1);
  EXPECT_EQ(me->GetText(), "Rilo's House");
  Seconds(1);
  EXPECT_EQ(me->GetText(), "Continue");
  Seconds(1);
  EXPECT_EQ(events, "porch");
  EXPECT_EQ(Store().GetInt("Dialogue21"), 1);
  DialogueArea::OnDialogueEnded.Unsubscribe(ended);
}

TEST_F(SpeechContentTest, ALineWithAnUnknownKeyIsRefusedNamingTheField) {
  engine::LogCapture log;
  // One unknown key in a single line makes the whole load fail, and the log gives both the field
  // and the key, so an author can find the mistake.
  EXPECT_FALSE(content.LoadSceneText(world, R"({"objects": [{"name": "Porch", "components": [
      {"class": "DialogueArea", "fields": {"_speechList": [{"Speaker": "Me"}]}}]}]})",
                                     "bad.json"));
  EXPECT_TRUE(log.Contains("_speechList")) << (log.Entries().empty() ? "" : log.Entries().back().message);
  EXPECT_TRUE(log.Contains("unknown key \"Speaker\""));
}

}  // namespace
