#include "app/bot/AutoplayGoal.h"

#include <charconv>

std::string AutoplayGoal::Describe() const {
  if (kind == Kind::Night) return "night " + std::to_string(night);
  return kind == Kind::Scene ? "scene " + scene : "task " + std::to_string(task);
}

std::optional<AutoplayGoal> ParseAutoplayGoal(std::string_view text, std::string& error) {
  const auto colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  const std::string_view value = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  AutoplayGoal goal;
  if (kind == "scene" && !value.empty()) {
    goal.scene = std::string(value);
    return goal;
  }
  if (kind == "task") {
    goal.kind = AutoplayGoal::Kind::Task;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), goal.task);
    if (failure == std::errc{} && end == value.data() + value.size() && goal.task > 0) return goal;
  }
  if (kind == "night") {
    goal.kind = AutoplayGoal::Kind::Night;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), goal.night);
    if (failure == std::errc{} && end == value.data() + value.size() && goal.night > 0) return goal;
  }
  error =
      "--autoplay-until needs scene:NAME (such as scene:PlayerRoom), task:ID (such as task:42) or night:N "
      "(such as night:3), not '" +
      std::string(text) + "'";
  return std::nullopt;
}
