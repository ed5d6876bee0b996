// The platform's sign-in, behind the sign-in manager.
#pragma once

class IAuthProvider {
 public:
  virtual ~IAuthProvider() = default;
  virtual void Auth() = 0;
};
