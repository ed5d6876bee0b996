/*
 * Signs the player in by steps that fall back to an anonymous account. Auth queues the platform's
 * verdict, LoginPlatform turns a success into an authorization code, and SignInWithCode hands that
 * code to LocalPlayerAccounts; a canceled sign-in or a refused code ends in SignInAnonymously.
 */
#include "game/services/LocalAuthProvider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/LocalPlayerAccounts.h"
#include "game/services/ServiceSettings.h"

void LocalAuthProvider::Auth() {
  // The local platform answers like a game-services sign-in: through the queue.
  const bool profile = !ServiceSettings::Instance().GetString("player_profile_name").empty();
  // The queued function runs after Auth has returned, when this component may be gone, so it holds
  // a Ref and tests it instead of keeping `this`.
  engine::Ref<LocalAuthProvider> self = this;
  GetWorld().Dispatch().Post([self, profile] {
    if (LocalAuthProvider* provider = self.Get())
      provider->LoginPlatform(profile ? SignInStatus::Success : SignInStatus::Canceled);
  });
}

void LocalAuthProvider::LoginPlatform(SignInStatus status) {
  if (status != SignInStatus::Success) {
    Error = CODE_ERROR;
    engine::Log::Info("Login Unsuccessful - ", status == SignInStatus::Canceled ? "Canceled" : "InternalError");
    SignInAnonymously();
    return;
  }
  engine::Log::Info("Login with the local platform successful.");
  _token = LocalPlayerAccounts::Instance().IssueCode();
  engine::Log::Info("Authorization code received");
  if (!_token.empty()) SignInWithCode(_token);
}

void LocalAuthProvider::SignInWithCode(const std::string& authCode) {
  engine::Ref<LocalAuthProvider> self = this;
  LocalPlayerAccounts::Instance().SignInWithCode(authCode, [self](int error) {
    LocalAuthProvider* provider = self.Get();
    if (!provider) return;
    if (error == 0) {
      engine::Log::Info("SignIn is successful.");
      return;
    }
    engine::Log::Error("Sign-in with the authorization code failed: error ", error);
    provider->SignInAnonymously();
  });
}

// No callback is passed, so the outcome is announced only through the signedIn and signInFailed
// events of LocalPlayerAccounts.
void LocalAuthProvider::SignInAnonymously() { LocalPlayerAccounts::Instance().SignInAnonymously(nullptr); }

void LocalAuthProvider::Describe(engine::ClassBuilder<LocalAuthProvider>& c) {
  c.State("Error", &LocalAuthProvider::Error)
      .Method("SignInWithCode", &LocalAuthProvider::SignInWithCode)
      .Method("SignInAnonymously", &LocalAuthProvider::SignInAnonymously);
}
