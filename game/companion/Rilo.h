// Rilo: decides which of the companion's looks is shown - her default look, the
// first skin both bought and selected, or her hostile night form. Each look is an
// object of its own with a RiloSkin, which knows whether it is bought and worn.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/companion/RiloSkin.h"

class NightSwitcher;

class Rilo : public engine::Component {
 public:
  engine::Ref<RiloSkin> _defaultRilo;
  engine::Ref<RiloSkin> _crazyRilo;               // the hostile night form
  std::vector<engine::Ref<RiloSkin>> _riloSkins;  // the buyable looks, in the shop's order
  engine::Ref<NightSwitcher> _nightSwitcher;      // the scene's, found at start when not set
  bool isForShopUI = false;                       // the shop's preview: the story state is ignored

  static void Describe(engine::ClassBuilder<Rilo>& c);

  void Start() override;

  void ShowRilo();
  void HideRilo();
  void ShowCrazyRilo();
  void HideCrazyRilo();
  // Marks every skin of that ID bought.
  void ActivateRiloSkin(int id);
  // Takes every skin off and puts the one of that ID on; the default look is left as it is.
  void SelectRiloSkin(int id);
  // Each morning she wakes where the scene placed her, not where her day look stood
  // at nightfall (a player back through the teleport could be right behind that spot).
  void WakeAtHome();

 private:
  // The default look, the night form and the skins; unset ones as null.
  std::vector<RiloSkin*> AllLooks() const;
  void TalkThroughShownLook();
};
