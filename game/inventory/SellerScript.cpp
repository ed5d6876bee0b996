#include "game/inventory/SellerScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/HeroPlayerScript.h"
#include "game/speech/SpeechManager.h"

void SellerScript::Describe(engine::ClassBuilder<SellerScript>& c) {
  c.Field("Name", &SellerScript::Name)
      .Field("MeetingConversations", &SellerScript::MeetingConversations)
      .Field("LineSeconds", &SellerScript::LineSeconds)
      .State("MeetingConversationIndex", &SellerScript::MeetingConversationIndex)
      .State("isRotating", &SellerScript::isRotating)
      .State("rotationTime", &SellerScript::rotationTime)
      .Method("Talk", &SellerScript::Talk)
      .Method("Leave", &SellerScript::Leave)
      .Method("StartRotation", &SellerScript::StartRotation)
      .Method("RotateTowardsTarget", &SellerScript::RotateTowardsTarget);
}

void SellerScript::Talk() {
  StartRotation();
  if (engine::SettingsStore::Main().GetInt(MET_KEY) != 0) {
    // Without a listener the event would pass silently and the player would see nothing happen,
    // hence the log.
    if (OnShopOpened.Count() == 0)
      engine::Log::Error("SellerScript on '", Object().Name(), "': no HUD in this scene; the shop cannot open");
    OnShopOpened.Invoke();
    return;
  }
  SayNextLine();
}

void SellerScript::SayNextLine() {
  if (MeetingConversations.empty()) {
    // Nothing to say: he is met at once.
    engine::Log::Error("SellerScript on '", Object().Name(), "': MeetingConversations is empty");
  } else if (SpeechManager* speech = SpeechManager::Instance.Get()) {
    const std::string& line = MeetingConversations[static_cast<std::size_t>(MeetingConversationIndex)];
    SpeechInfo info;
    info.SpeakerObject = &Object();
    info.SpeakerName = Name;
    info.SpeechText = line;
    // A line with no time would vanish as it appears.
    info.duration = LineSeconds;
    info.voiceName = line;
    speech->ShowSpeech(info);
  } else {
    engine::Log::Error("SellerScript on '", Object().Name(), "': no SpeechManager; the line is not said");
  }
  // With three lines the index runs 0, 1, 2; the third talk finds 2 + 1 >= 3 and stores the key.
  // An empty list passes at once (1 >= 0), and a line that could not be shown still counts as
  // said.
  if (MeetingConversationIndex + 1 >= static_cast<int>(MeetingConversations.size())) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetInt(MET_KEY, 1);
    store.Save();
  } else {
    ++MeetingConversationIndex;
  }
}

void SellerScript::Leave() { OnShopLeft.Invoke(); }

void SellerScript::StartRotation() {
  const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) return;
  engine::Transform& own = GetTransform();
  engine::Vector3 towards = hero->GetTransform().Position() - own.Position();
  towards.y = 0;  // he turns, he does not lean
  // A player straight above or below leaves no horizontal direction to look along, so he keeps his
  // present rotation.
  if (towards == engine::Vector3{}) return;
  // Starting from the current rotation lets a talk during a turn begin a new one without a jump.
  startRotation = own.Rotation();
  targetRotation = engine::Quaternion::LookRotation(towards);
  rotationTime = 0;
  isRotating = true;
}

void SellerScript::Update() {
  if (isRotating) RotateTowardsTarget();
}

void SellerScript::RotateTowardsTarget() {
  rotationTime += engine::Time::DeltaTime();
  // The elapsed seconds serve directly as the blend fraction, so 0.25 s is a quarter of the turn.
  // Capping at 1 makes the last step land on the target, and that step is still applied below
  // after isRotating is cleared.
  if (rotationTime >= 1) {
    rotationTime = 1;
    isRotating = false;
  }
  GetTransform().SetRotation(engine::Quaternion::Slerp(startRotation, targetRotation, rotationTime));
}
