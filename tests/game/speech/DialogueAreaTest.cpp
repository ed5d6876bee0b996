/*
 * Drives dialogue areas by calling their trigger directly with a player's or a stranger's
 * collider, with no physics step needed. Starting and ending events are collected in order into
 * one string, so a missing, doubled or misplaced event shows in a single comparison. Time is then
 * run forward past the lines' durations to follow the dialogue from its first line to its end. The
 * "Dialogue" key in the store, numbered by area, decides whether an area may play, so it is set
 * before an area is made or read after it has played.
 */
#include "engine/physics/BoxCollider.h"
#include "game/speech/DialogueArea.h"
#include "tests/game/speech/SpeechFixture.h"

namespace {

class DialogueAreaTest : public SpeechFixture {
 protected:
  DialogueAreaTest() {
    engine::SceneObject& body = world.CreateObject("Hero");
    body.SetTag("Player");
    player = body.AddComponent<engine::BoxCollider>();
    stranger = world.CreateObject("Cat").AddComponent<engine::BoxCollider>();
    // Each event adds its kind, the objective's name and a space, so the order can be read from
    // the text.
    started =
        DialogueArea::OnDialogueStarted.Subscribe([this](const std::string& name) { events += "start:" + name + " "; });
    ended = DialogueArea::OnDialogueEnded.Subscribe([this](const std::string& name) { events += "end:" + name + " "; });
  }
  // The events are static and outlive the fixture, while both handlers hold `this`; left
  // subscribed, they would write into a destroyed object.
  ~DialogueAreaTest() override {
    DialogueArea::OnDialogueStarted.Unsubscribe(started);
    DialogueArea::OnDialogueEnded.Unsubscribe(ended);
  }

  // An area as a scene file gives it: fields first, then its creation step.
  DialogueArea* MakeArea(int id, bool resetOnStart, engine::ValueList lines) {
    engine::SceneObject& object = world.CreateObject("Area" + std::to_string(id));
    // Inactive while the fields are filled, so the creation step runs at SetActive(true) and finds
    // the id and the reset flag already there. Added to an active object, the area could look up
    // its key before it had its id.
    object.SetActive(false);
    DialogueArea* area = object.AddComponent<DialogueArea>();
    Set(*area, "_id", engine::Value(id));
    Set(*area, "_resetOnStart", engine::Value(resetOnStart));
    Set(*area, "_objectiveName", engine::Value("talk_" + std::to_string(id)));
    Set(*area, "_speechList", engine::Value(std::move(lines)));
    object.SetActive(true);
    return area;
  }
  static engine::Value LineValue(const char* speaker, const char* phrase, double duration) {
    return engine::Value(engine::ValueObject{{"SpeakerName", engine::Value(speaker)},
                                             {"SpeechText", engine::Value(phrase)},
                                             {"duration", engine::Value(duration)}});
  }
  engine::ValueList TwoLines() { return {LineValue("Me", "line_two", 1), LineValue("Rilo", "line_hello", 2)}; }

  engine::BoxCollider* player = nullptr;
  engine::BoxCollider* stranger = nullptr;
  std::string events;
  engine::SubscriptionId started = 0;
  engine::SubscriptionId ended = 0;
};

TEST_F(DialogueAreaTest, ThePlayerWalkingInPlaysTheLinesInOrderOnceThenReportsTheObjective) {
  DialogueArea* area = MakeArea(5, true, TwoLines());
  // These two are set after the creation step and still work, so the area looks them up when it
  // starts to play.
  Set(*area, "riloAnimator", engine::Value("RiloBody"));
  Set(*area, "riloAnimatorTrigger", engine::Value("wave"));
  EXPECT_TRUE(area->IsActive());
  area->OnTriggerEnter(*stranger);
  EXPECT_EQ(events, "");

  engine::LogCapture log;
  area->OnTriggerEnter(*player);
  EXPECT_EQ(events, "start:talk_5 ");
  EXPECT_TRUE(riloAnimator->GetTrigger("wave"));
  // The key is written as the dialogue starts, not when it ends.
  EXPECT_EQ(Store().GetInt("Dialogue5"), 1);
  EXPECT_FALSE(area->IsActive());
  EXPECT_EQ(Writer(me)->Line(), "Second line");
  Seconds(0.5);
  area->OnTriggerEnter(*player);  // already inactive: nothing starts again
  EXPECT_EQ(events, "start:talk_5 ");
  // 0.5 + 0.6 = 1.1 seconds, just past the first line's one second, so the second line is showing.
  // Two more seconds reach 3.1, past the total of 3, and the end is reported.
  Seconds(0.6);
  EXPECT_EQ(Writer(rilo)->Line(), "Hello, Ann");
  EXPECT_TRUE(area->IsPlaying());
  Seconds(2);
  EXPECT_EQ(events, "start:talk_5 end:talk_5 ");
  EXPECT_FALSE(area->IsPlaying());
  // The task manager is another subsystem's: without one the report is logged, by objective.
  EXPECT_TRUE(log.Contains("objective 'talk_5' is not reported"));
}

TEST_F(DialogueAreaTest, APlayedAreaThatKeepsItsKeyNeverPlaysAgain) {
  // A key left from an earlier play. Area 8 does not reset it and starts inactive; area 9 sets it
  // back to 0 and can play again.
  Store().SetInt("Dialogue8", 1);
  DialogueArea* kept = MakeArea(8, false, TwoLines());
  EXPECT_FALSE(kept->IsActive());
  kept->OnTriggerEnter(*player);
  EXPECT_EQ(events, "");

  Store().SetInt("Dialogue9", 1);
  DialogueArea* reset = MakeArea(9, true, TwoLines());  // the default: once per scene load
  EXPECT_EQ(Store().GetInt("Dialogue9"), 0);
  EXPECT_TRUE(reset->IsActive());
}

TEST_F(DialogueAreaTest, AnEmptyListReportsAtOnceAndRaisesBothEvents) {
  DialogueArea* area = MakeArea(3, true, {});
  area->OnTriggerEnter(*player);
  // No frame has run since the trigger, so both events come within that one call, and the panel is
  // not opened for nothing.
  EXPECT_EQ(events, "start:talk_3 end:talk_3 ");
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DialogueAreaTest, ADialogueCutShortStillEndsSoThePlayerMovesAgain) {
  DialogueArea* area = MakeArea(4, true, TwoLines());
  area->OnTriggerEnter(*player);
  Seconds(0.5);
  // Half a second into the first line. Switching the object off raises the end at once, and three
  // more seconds, longer than both lines together, bring no second one.
  area->Object().SetActive(false);
  EXPECT_EQ(events, "start:talk_4 end:talk_4 ");
  Seconds(3);
  EXPECT_EQ(events, "start:talk_4 end:talk_4 ");
}

TEST_F(DialogueAreaTest, WithoutASpeechManagerTheLinesAreLoggedAndTheDialogueStillEnds) {
  // The frame lets the manager's removal take effect before the area is made.
  world.Destroy(&manager->Object());
  Frames(1);
  DialogueArea* area = MakeArea(6, true, TwoLines());
  engine::LogCapture log;
  area->OnTriggerEnter(*player);
  // Long enough for both durations, 1 + 2 seconds. The two log entries match the two lines.
  Seconds(3.2);
  EXPECT_EQ(log.Count("no SpeechManager in the scene"), 2);
  EXPECT_EQ(events, "start:talk_6 end:talk_6 ");
}

}  // namespace
