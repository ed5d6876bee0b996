/*
 * Keeps one local player whose identifier and signed-in flag live in the local store. Both ways of
 * signing in create the identifier if none is stored, then end in Finish, which saves and queues
 * the events. A code must first come from IssueCode, and a newer one replaces it.
 */
#include "game/services/LocalPlayerAccounts.h"

#include <cstdio>
#include <random>

#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/services/ServiceSettings.h"

namespace {

engine::SettingsStore& Store() { return ServiceSettings::Instance().LocalServiceStore(); }

std::string RandomHex(int words) {
  std::random_device random;
  std::string text;
  char part[9];
  for (int i = 0; i < words; ++i) {
    // Eight hex digits and the terminator fill the nine bytes; RandomHex(4) thus gives 32 digits.
    std::snprintf(part, sizeof part, "%08x", random());
    text += part;
  }
  return text;
}

}  // namespace

LocalPlayerAccounts& LocalPlayerAccounts::Instance() {
  static LocalPlayerAccounts accounts;
  return accounts;
}

bool LocalPlayerAccounts::IsSignedIn() const { return Store().GetInt(SIGNED_IN_KEY) == 1 && !PlayerId().empty(); }

std::string LocalPlayerAccounts::PlayerId() const { return Store().GetString(ID_KEY); }

std::string LocalPlayerAccounts::PlayerName() const {
  return ServiceSettings::Instance().GetString("player_profile_name", "Player");
}

std::string LocalPlayerAccounts::IssueCode() {
  _issuedCode = RandomHex(4);
  return _issuedCode;
}

void LocalPlayerAccounts::SignInAnonymously(std::function<void(int)> done) {
  if (PlayerId().empty()) Store().SetString(ID_KEY, RandomHex(4));
  Finish(0, "", std::move(done));
}

void LocalPlayerAccounts::SignInWithCode(const std::string& code, std::function<void(int)> done) {
  // Without the empty test, an empty code would match _issuedCode before any code is issued or
  // after one is used.
  if (code.empty() || code != _issuedCode) {
    Finish(AUTHENTICATION_ERROR, "the authorization code was not issued by this platform", std::move(done));
    return;
  }
  _issuedCode.clear();  // a code is good for one sign-in
  if (PlayerId().empty()) Store().SetString(ID_KEY, RandomHex(4));
  Finish(0, "", std::move(done));
}

void LocalPlayerAccounts::SignOut() { Store().SetInt(SIGNED_IN_KEY, 0); }

void LocalPlayerAccounts::Finish(int error, const std::string& message, std::function<void(int)> done) {
  // A refusal leaves the stored flag alone, so a player already signed in stays signed in.
  if (error == 0) {
    Store().SetInt(SIGNED_IN_KEY, 1);
    Store().Save();
  }
  engine::World::Current().Dispatch().Post([this, error, message, done = std::move(done)] {
    if (error == 0) {
      signedIn.Invoke();
    } else {
      signInFailed.Invoke(error, message);
    }
    if (done) done(error);
  });
}
