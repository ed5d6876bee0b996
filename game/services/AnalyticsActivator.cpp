/*
 * Fills the shared configuration from the service settings, then raises the flag that
 * AnalyticManager checks before creating its second service.
 */
#include "game/services/AnalyticsActivator.h"

#include "game/services/ServiceSettings.h"

bool AnalyticsActivator::_activated = false;
AnalyticsActivator::Configuration AnalyticsActivator::_configuration;

void AnalyticsActivator::Activate() {
  _configuration = {};
  _configuration.apiKey = ServiceSettings::Instance().GetString("analytics_api_key");
  _activated = true;
}
