// Where --autoplay-until stops the bot: a scene entered ("scene:PlayerRoom"), a task
// done ("task:42") or a night survived, counted from the run's start ("night:3"). Without
// one the bot plays on as far as it can.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AutoplayGoal {
  enum class Kind { Scene, Task, Night };
  Kind kind = Kind::Scene;
  std::string scene;  // a scene's name, as the build list names it
  int task = 0;
  int night = 0;  // the nights survived, from 1

  std::string Describe() const;  // "scene PlayerRoom", "task 42", "night 3"
};

// The goal `text` names, or nullopt with `error` saying what it should look like.
std::optional<AutoplayGoal> ParseAutoplayGoal(std::string_view text, std::string& error);
