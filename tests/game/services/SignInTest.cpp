// Sign-in at launch with the desktop's local platform and player accounts: the
// platform path, its failure and a refused code each end in a signed-in player,
// and a player still signed in from the last launch skips the provider.
#include "game/services/AuthManager.h"
#include "game/services/LocalAuthProvider.h"
#include "game/services/LocalPlayerAccounts.h"
#include "game/services/ServiceSettings.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The accounts belong to the process and not to the world, so a sign-in outlasts the objects that
// made it. Destroying "Auth" and calling Launch again therefore acts as a second launch.
class SignInTest : public GameFixture {
 protected:
  // Replaces `provider` with the new launch's one; the old pointer is of no use once its object is
  // destroyed. Four frames give the sign-in steps time to follow one another.
  void Launch() {
    SceneObject& auth = world.CreateObject("Auth");
    auth.AddComponent<AuthManager>();
    provider = auth.AddComponent<LocalAuthProvider>();
    Frames(4);
  }
  LocalAuthProvider* provider = nullptr;
  LocalPlayerAccounts& accounts = LocalPlayerAccounts::Instance();
};

}  // namespace

TEST_F(SignInTest, EveryPathEndsSignedIn) {
  struct Case {
    const char* name;
    const char* profile;  // nullptr: none
    const char* platformLine;
    const char* accountLine;
  };
  // Without a profile the platform login is canceled and the player is signed in under the name
  // "Player" instead.
  const Case cases[] = {
      {"with a profile", "Alex", "Login with the local platform successful.", "SignIn is successful."},
      {"without one", nullptr, "Login Unsuccessful - Canceled", "Signed in as: Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the player of the previous case, who would otherwise still be signed in and skip the
    // provider, leaving no login line to count.
    Store().DeleteAll();
    ServiceSettings::Instance().Clear();
    if (c.profile) ServiceSettings::Instance().SetString("player_profile_name", c.profile);
    LogCapture log;
    Launch();
    EXPECT_TRUE(accounts.IsSignedIn());
    EXPECT_EQ(log.Count(c.platformLine), 1);
    EXPECT_EQ(log.Count(c.accountLine), 1);
    EXPECT_EQ(log.Count("Signed in as: " + accounts.PlayerId()), 1);
    // The provider holds an error exactly when there was no profile, even though the player ends
    // signed in.
    EXPECT_EQ(provider->Error.empty(), c.profile != nullptr);
    world.Destroy(&provider->Object());
    Frames(1);
  }
}

TEST_F(SignInTest, ARefusedCodeIsLoggedAndFollowedByAnAnonymousSignIn) {
  Launch();
  // Launch has already signed a player in. Signing out first means the signed-in state at the end
  // can come only from what follows the refused code.
  accounts.SignOut();
  LogCapture log;
  provider->SignInWithCode("forged-code");
  Frames(3);
  EXPECT_EQ(log.Count("Sign in failed with error code: 1"), 1);
  EXPECT_EQ(log.Count("Sign-in with the authorization code failed"), 1);
  EXPECT_TRUE(accounts.IsSignedIn());
  EXPECT_FALSE(log.Contains("forged-code")) << "codes stay out of the log";
}

TEST_F(SignInTest, APlayerStillSignedInFromTheLastLaunchSkipsTheProvider) {
  Launch();
  const std::string id = accounts.PlayerId();
  world.Destroy(&provider->Object());
  Frames(1);
  // Capturing starts after the first launch, whose own login lines would break the check. The
  // unchanged id shows the same player was kept, not a new one made.
  LogCapture log;
  Launch();
  EXPECT_FALSE(log.Contains("Login"));
  EXPECT_EQ(accounts.PlayerId(), id);
}
