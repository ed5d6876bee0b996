// The desktop's sign-in: the local platform signs the profile in when one is set
// ("player_profile_name" in the service settings) and gives an authorization code
// for the player-account service; without a profile, or when the code is refused,
// the player signs in anonymously.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/services/IAuthProvider.h"

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

class LocalAuthProvider : public engine::Component, public IAuthProvider {
 public:
  static constexpr const char* CODE_ERROR = "Failed to retrieve the local platform's authorization code";

  std::string Error;

  void Auth() override;
  void LoginPlatform(SignInStatus status);
  void SignInWithCode(const std::string& authCode);
  void SignInAnonymously();
  bool HasToken() const { return !_token.empty(); }

  static void Describe(engine::ClassBuilder<LocalAuthProvider>& c);

 private:
  std::string _token;  // the last authorization code; never logged
};
