#include "app/bot/AutoplayGoal.h"

#include <charconv>

std::string AutoplayGoal::Describe() const {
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
  error = "--autoplay-until needs scene:NAME (such as scene:PlayerRoom) or task:ID (such as task:42), not '" +
          std::string(text) + "'";
  return std::nullopt;
}
