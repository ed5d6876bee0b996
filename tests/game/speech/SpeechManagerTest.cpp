#include "tests/game/speech/SpeechFixture.h"

namespace {

using SpeechManagerTest = SpeechFixture;

// In every case of the table below panelGoneAt is textGoneAt plus duration: 2 + 2 = 4 without a
// hideDuration, 1 + 2 = 3 with a hideDuration of 1, and 1.5 + 1.5 = 3 for the unknown speaker.
struct HideCase {
  const char* speaker;
  float duration;
  float hideDuration;
  double textGoneAt;   // seconds after the line when its text starts to disappear
  double panelGoneAt;  // seconds after the line when the panel closes
};

class SpeechHideTimings : public SpeechFixture, public testing::WithParamInterface<HideCase> {};

TEST_P(SpeechHideTimings, TheTextDisappearsAndThePanelClosesOnTime) {
  const HideCase c = GetParam();
  manager->ShowSpeech(Line(c.speaker, "line_two", c.duration, c.hideDuration));
  // Nobody matches neither speaker and the panel has no third field, so the test watches me, which
  // must stay empty the whole time.
  engine::Text* spoken = std::string(c.speaker) == "Rilo" ? rilo : me;
  EXPECT_TRUE(panel->ActiveSelf());

  // Both moments are checked 0.1 s before and 0.1 s after. In the first case the checks fall at
  // 1.9 and 2.1 s for the text, then at 3.9 and 4.1 s for the panel.
  Seconds(c.textGoneAt - 0.1);
  EXPECT_EQ(spoken->GetText(), std::string(c.speaker) == "Nobody" ? "" : "Second line");
  EXPECT_FALSE(Writer(spoken)->IsDisappearing());
  Seconds(0.2);
  if (std::string(c.speaker) != "Nobody") {
    EXPECT_TRUE(Writer(spoken)->IsDisappearing());
  }
  Seconds(c.panelGoneAt - c.textGoneAt - 0.2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(spoken->GetText(), "");
  Seconds(0.2);
  EXPECT_FALSE(panel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Lines, SpeechHideTimings,
                         testing::Values(HideCase{"Me", 2, 0, 2, 4}, HideCase{"Me", 2, 1, 1, 3},
                                         HideCase{"Rilo", 2, 0, 2, 4}, HideCase{"Nobody", 1.5f, 0, 1.5, 3}),
                         [](const testing::TestParamInfo<HideCase>& info) {
                           // The hide time is cast to a whole number because a test name may not
                           // contain the decimal point that std::to_string writes for a float. The
                           // speaker and this number together must stay unique, as in Me_hide0 and
                           // Me_hide1.
                           return std::string(info.param.speaker) + "_hide" +
                                  std::to_string(static_cast<int>(info.param.hideDuration));
                         });

TEST_F(SpeechManagerTest, ANewLineCancelsThePendingHide) {
  // Left alone, this line would close the panel at 6 s. The second one, given at 1 s, closes it at
  // 7 s, so the checks at 6.8 and 7.2 s tell the two timers apart.
  manager->ShowSpeech(Line("Me", "line_two", 3));
  Seconds(1);
  manager->ShowSpeech(Line("Rilo", "line_hello", 3));
  EXPECT_EQ(me->GetText(), "");  // replaced at once
  Seconds(5.8);                  // 6.8 s after the first line
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(rilo->GetText(), "");
  Seconds(0.4);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SpeechManagerTest, TypesTheLocalizedTextWithTokensPlaysItsVoiceAndAnimatesTheCompanion) {
  manager->ShowSpeech(Line("Rilo", "line_hello", 3, 0, "voice_hello"));
  EXPECT_TRUE(riloAnimator->GetBool("isTalking"));
  EXPECT_TRUE(Writer(rilo)->IsTyping());
  // The typewriter holds the full line with its token already filled in, while the text field is
  // still being typed.
  EXPECT_EQ(Writer(rilo)->Line(), "Hello, Ann");
  Seconds(0.5);
  EXPECT_EQ(rilo->GetText(), "Hello, Ann");
  EXPECT_EQ(me->GetText(), "");
  // The test clip lasts one second, so half a second into the line it must still be sounding.
  EXPECT_GT(voice->VoicesPlaying(), 0);
  // This makes 3.1 s in all, just past the line's duration of 3, when the companion must have
  // stopped talking.
  Seconds(2.6);
  EXPECT_FALSE(riloAnimator->GetBool("isTalking"));
}

TEST_F(SpeechManagerTest, AMissingVoiceIsLoggedOnceAndTheLineIsStillTyped) {
  engine::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // This phrase does name a clip, but no such file was written. The second pass must type the
    // line again without adding a second message.
    manager->ShowSpeech(Line("Me", "line_two", 1, 0, "voice_lost"));
    Seconds(0.5);
    EXPECT_EQ(me->GetText(), "Second line");
  }
  // Here the phrase exists but its clip name is empty, which has a message of its own, also logged
  // once for two lines.
  manager->ShowSpeech(Line("Me", "line_two", 1, 0, "voice_none"));
  manager->ShowSpeech(Line("Me", "line_two", 1, 0, "voice_none"));
  EXPECT_EQ(log.Count("no voice clip 'lost_en'"), 1);
  EXPECT_EQ(log.Count("phrase 'voice_none' names no voice clip"), 1);
  EXPECT_EQ(voice->VoicesPlaying(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SpeechManagerTest, AMissingFieldOrPanelIsLoggedAndTheLineStillShows) {
  // An empty value clears the reference that the fixture has set.
  Set("_typewriterMe", engine::Value());
  Set("speechPanel", engine::Value());
  engine::LogCapture log;
  manager->ShowSpeech(Line("Me", "line_two", 1));
  // No time has passed since the call, so without a typewriter the whole text must be written at
  // once.
  EXPECT_EQ(me->GetText(), "Second line");
  EXPECT_TRUE(log.Contains("_typewriterMe is not set"));
  Seconds(3);  // the hide routine ends without a panel
  EXPECT_EQ(SpeechManager::Instance.Get(), manager);
}

TEST(SpeechInfoCodec, ReadsALineAndRefusesBadKeysAndNegativeSeconds) {
  engine::NoReferences context;
  SpeechInfo read;
  std::string error;
  const engine::Value line(engine::ValueObject{{"SpeakerName", engine::Value("Me")},
                                               {"SpeechText", engine::Value("line_two")},
                                               {"duration", engine::Value(2.5)},
                                               {"voiceName", engine::Value("voice_hello")}});
  ASSERT_TRUE(engine::FieldCodec<SpeechInfo>::Read(line, read, context, error)) << error;
  EXPECT_EQ(read.SpeakerName, "Me");
  EXPECT_FLOAT_EQ(read.duration, 2.5f);
  // With no hideDuration in the value, the text stays for the full duration.
  EXPECT_FLOAT_EQ(read.TextSeconds(), 2.5f);
  EXPECT_EQ(read.voiceName, "voice_hello");
  EXPECT_EQ(engine::FieldCodec<SpeechInfo>::Write(read).Find("SpeechText")->AsString(), "line_two");

  // The object filled above is passed to both refused reads, so that the last check can show it
  // kept its values.
  const engine::Value unknown(engine::ValueObject{{"speaker", engine::Value("Me")}});
  EXPECT_FALSE(engine::FieldCodec<SpeechInfo>::Read(unknown, read, context, error));
  EXPECT_NE(error.find("unknown key \"speaker\""), std::string::npos);
  const engine::Value negative(engine::ValueObject{{"hideDuration", engine::Value(-1)}});
  EXPECT_FALSE(engine::FieldCodec<SpeechInfo>::Read(negative, read, context, error));
  EXPECT_NE(error.find("\"hideDuration\""), std::string::npos);
  EXPECT_EQ(read.SpeakerName, "Me");  // a refused line changes nothing
}

}  // namespace

TEST_F(SpeechManagerTest, AnyoneElseSpeaksInTheThirdFieldAfterTheirNameAndOnlyWhenThePanelHasOne) {
  manager->ShowSpeech(Line("Anna", "line_two", 3));
  Seconds(0.5);
  EXPECT_EQ(me->GetText(), "");
  EXPECT_EQ(rilo->GetText(), "");
  EXPECT_TRUE(panel->ActiveSelf()) << "without a third field the panel opens empty, as before";

  engine::Text* other = MakeLine("Other");
  // The path can be resolved now because the line before has opened the panel and nothing has
  // closed it yet.
  Set("_speechTextOther", engine::Value("SpeechPanel/Other"));
  Set("_typewriterOther", engine::Value("SpeechPanel/Other"));
  manager->ShowSpeech(Line("Anna", "line_two", 3));
  Seconds(0.5);
  EXPECT_EQ(other->GetText(), "Anna: Second line");
  EXPECT_FALSE(riloAnimator->GetBool("isTalking"));
  // At 3.5 s the text, which starts to disappear at 3 s, has had half a second to go.
  Seconds(3);
  EXPECT_EQ(other->GetText(), "");
  manager->ShowSpeech(Line("Me", "line_two", 3));
  EXPECT_EQ(other->GetText(), "");
}

TEST_F(SpeechManagerTest, ALineWithASpeakerIsHeardFromWhereTheyStandOnTheVoicesChannel) {
  engine::SceneObject& speaker = world.CreateObject("Neighbour");
  speaker.GetTransform().SetPosition({6, 1.6f, -3});
  SpeechInfo line = Line("Neighbour", "line_hello", 3, 0, "voice_hello");
  line.SpeakerObject = &speaker;
  manager->ShowSpeech(line);
  EXPECT_EQ(voice->VoicesPlaying(), 0) << "not through the manager's own source, heard everywhere";
  int voices = 0;
  audio.Mixer()->Visit([&](const engine::VoiceView& heard) {
    ++voices;
    EXPECT_EQ(heard.clip->Name(), "hello_en");
    EXPECT_TRUE(heard.settings.spatial);
    EXPECT_EQ(heard.settings.position, speaker.GetTransform().Position());
    EXPECT_EQ(heard.settings.channel, engine::AudioChannel::Voices);
  });
  EXPECT_EQ(voices, 1);

  audio.Mixer()->StopAll();
  manager->ShowSpeech(Line("Me", "line_hello", 3, 0, "voice_hello"));  // the player's own lines have no place
  EXPECT_EQ(voice->VoicesPlaying(), 1);
}
