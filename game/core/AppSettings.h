// Build-wide switches for the outside services; a scene may override them.
#pragma once

#include "game/core/SceneSingleton.h"

class AppSettings : public SceneSingleton<AppSettings> {
 public:
  bool isAnalyticEnabled = true;
  bool isAdsEnabled = true;
  bool isRemoteConfigEnabled = true;

  static void Describe(engine::ClassBuilder<AppSettings>& c) {
    c.Field("isAnalyticEnabled", &AppSettings::isAnalyticEnabled)
        .Field("isAdsEnabled", &AppSettings::isAdsEnabled)
        .Field("isRemoteConfigEnabled", &AppSettings::isRemoteConfigEnabled);
  }
};
