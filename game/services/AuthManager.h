// AuthManager: signs the player in at launch through the provider on its object
// or below, unless the account service already has the player signed in. Nothing
// waits for the outcome; it is only logged.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "game/core/SingletonWithDestroy.h"
#include "game/services/IAuthProvider.h"

class AuthManager : public SingletonWithDestroy<AuthManager> {
 public:
  IAuthProvider* authProvider = nullptr;

  void Awake() override;

  static void Describe(engine::ClassBuilder<AuthManager>& c);

 private:
  void CoreReady();
};
