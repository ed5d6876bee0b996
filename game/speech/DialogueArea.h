// DialogueArea: a trigger volume that plays its list of lines once when the
// player walks in, then reports its objective name to the task manager. Its two
// static events tell the rest of the game that a dialogue started or ended (the
// argument is the objective name); the player stops meanwhile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerListener.h"
#include "game/speech/SpeechInfo.h"

class DialogueArea : public engine::Component, public engine::TriggerListener {
 public:
  static inline engine::Event<const std::string&> OnDialogueStarted;
  static inline engine::Event<const std::string&> OnDialogueEnded;

  static constexpr std::string_view STORE_KEY_PREFIX = "Dialogue";
  static constexpr std::string_view PLAYER_TAG = "Player";

  engine::Ref<engine::Animator> riloAnimator;  // may be absent
  std::string riloAnimatorTrigger;
  int taskIdToAssign = 0;  // kept for scene data; nothing reads it

  static void Describe(engine::ClassBuilder<DialogueArea>& c);

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Starts the dialogue routine: the lines one after another, then the report.
  void StartDialogue();

  bool IsActive() const { return _isActive; }
  bool IsPlaying() const { return _playing; }
  std::string StoreKey() const;  // "Dialogue" + id

 private:
  engine::Routine PlayDialogue();
  void ReportObjective();

  std::vector<SpeechInfo> _speechList;
  bool _isActive = false;
  int _id = 0;
  bool _resetOnStart = true;
  std::string _objectiveName;
  bool _playing = false;
  engine::RoutineId _dialogue = 0;
};
