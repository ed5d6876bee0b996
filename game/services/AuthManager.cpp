/*
 * Puts the sign-in off to a task on the world's queue, which subscribes the log handlers to the
 * account service, looks for a provider and calls it if no player is signed in yet.
 */
#include "game/services/AuthManager.h"

#include "engine/core/Log.h"
#include "game/services/LocalPlayerAccounts.h"

void AuthManager::Awake() {
  DefineInstance();
  if (Instance() != this) return;
  // The online-services core of the desktop is up at once; its answer still comes later.
  engine::Ref<AuthManager> self = this;
  GetWorld().Dispatch().Post([self] {
    // The manager may be gone by the time the queue runs, so the task goes through the reference,
    // not a raw pointer.
    if (AuthManager* manager = self.Get()) manager->CoreReady();
  });
}

void AuthManager::CoreReady() {
  LocalPlayerAccounts& accounts = LocalPlayerAccounts::Instance();
  // Both handlers are in place before Auth is called, so even an immediate answer is logged.
  accounts.signInFailed.Subscribe(this, [](int code, std::string message) {
    engine::Log::Error("Sign in failed with error code: ", code);
    engine::Log::Error("Sign in failed with error message: ", message);
  });
  accounts.signedIn.Subscribe(this, [] {
    const LocalPlayerAccounts& signedIn = LocalPlayerAccounts::Instance();
    engine::Log::Info("Signed in as: ", signedIn.PlayerId());
    engine::Log::Info("Signed in as: ", signedIn.PlayerName());
  });
  authProvider = Object().GetComponentInChildren<IAuthProvider>(true);
  if (!authProvider) {
    engine::Log::Error("AuthManager on '", Name(),
                       "': no sign-in provider on it or below; the player is not signed in");
    return;
  }
  if (!accounts.IsSignedIn()) authProvider->Auth();
}

void AuthManager::Describe(engine::ClassBuilder<AuthManager>&) {}
