/*
 * Plays a list of speech lines as a routine and records in the settings store that it has been
 * played. Awake turns the stored flag into _isActive; the trigger tests that and starts
 * PlayDialogue, which hands each line to the SpeechManager and waits out its duration. A full run
 * reports the objective and then raises the end event; disabling the area midway raises the end
 * event without a report.
 */
#include "game/speech/DialogueArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/speech/SpeechManager.h"

namespace {

// The task manager is another subsystem's class: reached by its registered name,
// so that this area needs nothing of it but the report.
engine::Component* FindTaskManager(engine::World& world) {
  for (engine::SceneObject* object : world.AllObjects()) {
    // A task manager that is switched off or being destroyed counts as absent.
    if (object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components())
      if (component->IsActiveAndEnabled() && component->ClassName() == "TaskManager") return component.get();
  }
  return nullptr;
}

}  // namespace

void DialogueArea::Describe(engine::ClassBuilder<DialogueArea>& c) {
  c.Field("_speechList", &DialogueArea::_speechList)
      .Field("_isActive", &DialogueArea::_isActive)
      .Field("_id", &DialogueArea::_id)
      .Field("_resetOnStart", &DialogueArea::_resetOnStart)
      .Field("_objectiveName", &DialogueArea::_objectiveName)
      .Field("riloAnimator", &DialogueArea::riloAnimator)
      .Field("riloAnimatorTrigger", &DialogueArea::riloAnimatorTrigger)
      .Field("taskIdToAssign", &DialogueArea::taskIdToAssign);
  c.State("isPlaying", &DialogueArea::IsPlaying);
  c.Method("StartDialogue", &DialogueArea::StartDialogue);
}

// An _id of 7 gives "Dialogue7". Areas with the same id share one flag, so playing one marks the
// other as played at its next Awake.
std::string DialogueArea::StoreKey() const { return std::string(STORE_KEY_PREFIX) + std::to_string(_id); }

void DialogueArea::Awake() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  // 0 means not played yet. Without the reset, a stored 1 keeps the area inactive when the scene
  // is loaded again.
  if (_resetOnStart) store.SetInt(StoreKey(), 0);
  _isActive = store.GetInt(StoreKey(), 0) == 0;
}

void DialogueArea::OnDisable() {
  // A dialogue cut short still ends, or the player would stay frozen.
  if (!_playing) return;
  StopRoutine(_dialogue);
  _playing = false;
  OnDialogueEnded.Invoke(_objectiveName);
}

void DialogueArea::OnTriggerEnter(engine::Collider& other) {
  if (!_isActive || !other.Object().CompareTag(PLAYER_TAG)) return;
  if (engine::Animator* animator = riloAnimator.Get()) animator->SetTrigger(riloAnimatorTrigger);
  StartDialogue();
}

void DialogueArea::StartDialogue() {
  // _isActive is not tested here, so a direct call can replay a dialogue. The running routine is
  // stopped first, or two would send lines at the same time.
  if (_playing) StopRoutine(_dialogue);
  _dialogue = StartRoutine(PlayDialogue());
}

engine::Routine DialogueArea::PlayDialogue() {
  _playing = true;
  // Stored before the first line, so a dialogue cut short also counts as played.
  engine::SettingsStore::Main().SetInt(StoreKey(), 1);
  _isActive = false;
  OnDialogueStarted.Invoke(_objectiveName);

  const std::vector<SpeechInfo> lines = _speechList;  // the list may be edited while it plays
  for (const SpeechInfo& line : lines) {
    if (SpeechManager* speech = SpeechManager::Instance.Get())
      speech->ShowSpeech(line);
    else
      engine::Log::Error("DialogueArea on '", Name(), "': no SpeechManager in the scene; line '", line.SpeechText,
                         "' is not shown");
    // Lines of 3 and 2 seconds start at 0 and 3, and the report follows at 5. The wait also runs
    // when no SpeechManager took the line.
    co_await engine::WaitForSeconds{line.duration};
  }

  ReportObjective();
  _playing = false;
  OnDialogueEnded.Invoke(_objectiveName);
}

void DialogueArea::ReportObjective() {
  engine::Component* tasks = FindTaskManager(GetWorld());
  if (!tasks) {
    engine::Log::Error("DialogueArea on '", Name(), "': no TaskManager in the scene; objective '", _objectiveName,
                       "' is not reported");
    return;
  }
  std::string error;
  // The method is called by name, and a failure comes back as text. It is only logged, so the
  // dialogue still ends and its end event is raised.
  if (!engine::InvokeMethod(*tasks, "CheckTaskByName", {engine::Value(_objectiveName)}, error))
    engine::Log::Error("DialogueArea on '", Name(), "': reporting objective '", _objectiveName, "' failed: ", error);
}
