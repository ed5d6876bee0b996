/*
 * Runs one inspectable spot: Awake decides from the settings store whether the marker is still
 * needed, Update turns it to the camera, and Interact records the visit, hides the marker and
 * starts the lines. _prefsKey, built in Awake, serves both as the store key and as the analytics
 * event name, so Awake has to run before Interact.
 */
#include "game/tasks/InterestPoint.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/speech/SpeechManager.h"

void InterestPoint::Describe(engine::ClassBuilder<InterestPoint>& c) {
  c.Field("_canvas", &InterestPoint::_canvas)
      .Field("_camera", &InterestPoint::_camera)
      .Field("_resetOnStart", &InterestPoint::_resetOnStart)
      .Field("_speechInfo", &InterestPoint::_speechInfo)
      .Field("locationName", &InterestPoint::locationName)
      .State("_prefsKey", &InterestPoint::_prefsKey)
      .Method("Interact", &InterestPoint::Interact)
      .Method("StartDialogue", &InterestPoint::StartDialogue);
}

void InterestPoint::Awake() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  // An object named "Desk" gets "InterestPoint_Desk"; objects with equal names share one stored
  // state.
  _prefsKey = PREFS_PREFIX + Name();
  // The reset comes before the read below, so a reset point shows its marker again.
  if (_resetOnStart) store.SetInt(_prefsKey, 0);
  if (store.GetInt(_prefsKey, 0) == 1 && _canvas) _canvas->SetActive(false);
}

// The marker turns about the vertical only, so it stays upright.
void InterestPoint::Update() {
  if (!_canvas || !_canvas->ActiveInHierarchy() || !_camera) return;
  engine::Transform& marker = _canvas->GetTransform();
  marker.LookAt(_camera->GetTransform().Position());
  marker.SetEulerAngles({0, marker.EulerAngles().y, 0});
}

void InterestPoint::Interact() {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor("InterestPoint")) analytics->SendEvent(_prefsKey);
  if (locationName == Constants::LOCATION_NAME_PLAYER_ROOM) {
    GameData* data = GameData::InstanceFor("InterestPoint");
    // Only a count of exactly 5 unlocks the achievement; repeat inspections of the same point
    // count too.
    if (data && data->IncPlayerRoomIopCount() == EXPLORE_HOME_COUNT)
      if (AchievementsController* achievements = AchievementsController::InstanceFor("InterestPoint"))
        achievements->UnlockSingleAchievement(AchievementsController::ExploreHome);
  }
  engine::SettingsStore::Main().SetInt(_prefsKey, 1);
  engine::SettingsStore::Main().Save();
  if (_canvas)
    _canvas->SetActive(false);
  else
    engine::Log::Error("InterestPoint on '", Name(), "': _canvas is not set; no marker to hide");
  StartRoutine(StartDialogue());
}

engine::Routine InterestPoint::StartDialogue() {
  for (const SpeechInfo& line : _speechInfo) {
    if (SpeechManager* speech = SpeechManager::Instance.Get())
      speech->ShowSpeech(line);
    else
      engine::Log::Error("InterestPoint on '", Name(), "': no SpeechManager in the scene; a line is not shown");
    // The next line waits for this one plus a second: a duration of 3 gives a pause of 4. The wait
    // also runs when no SpeechManager took the line.
    co_await engine::WaitForSeconds{line.duration + 1.0};
  }
}
