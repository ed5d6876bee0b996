// Rilo: decides which of the companion's looks is shown - her default look, the
// first skin both bought and selected, or her hostile night form. Each look is an
// object of its own; which skins are bought and worn is read from the stored skin
// flags (GameData), by the IDs written beside the skins.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

class NightSwitcher;

class Rilo : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _defaultRilo;
  engine::Ref<engine::SceneObject> _crazyRilo;               // the hostile night form
  std::vector<engine::Ref<engine::SceneObject>> _riloSkins;  // the buyable looks, in the shop's order
  std::vector<int> _riloSkinIds;                             // the skin ID of each of _riloSkins, same order
  engine::Ref<NightSwitcher> _nightSwitcher;                 // the scene's, found at start when not set
  bool isForShopUI = false;                                  // the shop's preview: the story state is ignored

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

  // The skin ID of _riloSkins[index]; -1 (logged) when no ID is written for it.
  int SkinId(std::size_t index) const;

 private:
  bool IsWorn(std::size_t index) const;
};
