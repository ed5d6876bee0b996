// The desktop's achievements service: each report kept in the local services'
// store ("local_achievement_<id>" holding the percentage reached), answered through
// the main-thread queue as a platform service answers.
#pragma once

#include "game/services/IAchievementsService.h"

class LocalAchievementsService : public IAchievementsService {
 public:
  static inline const std::string KEY_PREFIX = "local_achievement_";

  void ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) override;
  static double Progress(const std::string& id);
};
