// SellerScript: the street seller. He turns to the player when spoken to; the
// first talks are his meeting lines, one per talk, and once all of them have been
// said (remembered in the store) talking opens his shop (the HUD hears it and
// shows the shop window).
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class SellerScript : public engine::Component {
 public:
  static constexpr const char* MET_KEY = "Meet_Before_Seller";

  static inline engine::Event<> OnShopOpened;
  static inline engine::Event<> OnShopLeft;  // the shop window's close button

  std::string Name;                               // the speaker name shown with his lines
  std::vector<std::string> MeetingConversations;  // phrase names, said in order
  int MeetingConversationIndex = 0;
  bool isRotating = false;
  float rotationTime = 0;  // 0..1 over one second
  engine::Quaternion startRotation;
  engine::Quaternion targetRotation;
  float LineSeconds = 4;  // how long each line stays on the panel

  static void Describe(engine::ClassBuilder<SellerScript>& c);

  void Update() override;

  void Talk();
  void Leave();
  void StartRotation();
  void RotateTowardsTarget();

 private:
  void SayNextLine();
};
