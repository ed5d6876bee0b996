// One achievement of the achievements window's list.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"

// Holds one achievement's text keys, its outside id and its done flag. Start, defined in
// AchievementsController.cpp, replaces the flag with the one saved in GameData, and the controller
// sets it when the achievement is unlocked. The window's rows read the item but do not change it.
class AchievementItem : public engine::Component {
 public:
  const std::string& TitleTextKey() const { return _titleTextKey; }
  void SetTitleTextKey(std::string key) { _titleTextKey = std::move(key); }
  const std::string& DescriptionTextKey() const { return _descriptionTextKey; }
  void SetDescriptionTextKey(std::string key) { _descriptionTextKey = std::move(key); }
  const std::string& ExternalID() const { return _externalID; }
  bool IsCompleted() const { return _isCompleted; }
  void SetIsCompleted(bool completed) { _isCompleted = completed; }

  void Start() override;

  static void Describe(engine::ClassBuilder<AchievementItem>& c) {
    c.Field("_titleTextKey", &AchievementItem::_titleTextKey)
        .Field("_descriptionTextKey", &AchievementItem::_descriptionTextKey)
        .Field("_externalID", &AchievementItem::_externalID)
        .Field("_isCompleted", &AchievementItem::_isCompleted)
        .Method("IsCompleted", &AchievementItem::IsCompleted)
        .Method("SetIsCompleted", &AchievementItem::SetIsCompleted);
  }

 private:
  std::string _titleTextKey;
  std::string _descriptionTextKey;
  // Links the item to its saved flag and to the id given on unlocking; it has no setter, so it
  // comes from the described field.
  std::string _externalID;
  // The described value lasts only until Start, unless GameData is missing.
  bool _isCompleted = false;
};
