// The desktop's player-account service: an anonymous player whose identifier is
// kept in the local services' store, named after the profile, signed in across launches
// as an online account service keeps its players signed in. Answers and events come
// through the main-thread queue.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

class LocalPlayerAccounts {
 public:
  static inline const std::string ID_KEY = "local_player_id";
  static inline const std::string SIGNED_IN_KEY = "local_player_signed_in";
  static constexpr int AUTHENTICATION_ERROR = 1;
  static constexpr int REQUEST_ERROR = 2;

  static LocalPlayerAccounts& Instance();

  engine::Event<> signedIn;
  engine::Event<int, std::string> signInFailed;  // error code, message

  bool IsSignedIn() const;
  std::string PlayerId() const;
  std::string PlayerName() const;

  // `done` receives 0 on success, else the error code.
  void SignInAnonymously(std::function<void(int)> done);
  // Only a code the local platform issued in this run is taken.
  void SignInWithCode(const std::string& code, std::function<void(int)> done);
  std::string IssueCode();  // the local platform's sign-in gives one
  void SignOut();

 private:
  void Finish(int error, const std::string& message, std::function<void(int)> done);
  std::string _issuedCode;
};
