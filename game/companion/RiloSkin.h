// RiloSkin: one complete look of the companion, an object of its own: its skin
// ID, name and price, and whether the player has bought it and wears it (stored
// per ID, so the story scenes and the shop agree).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class RiloSkin : public engine::Component {
 public:
  std::int32_t ID = 0;
  mutable bool _isActivated = false;  // bought
  mutable bool _isSelected = false;   // worn
  std::string _skinName;              // shown as it is, in every language
  std::int32_t _price = 0;            // money

  static void Describe(engine::ClassBuilder<RiloSkin>& c);

  void Start() override;

  std::int32_t Id() const { return ID; }
  // A look kept hidden has had no start step yet: asked first, it loads its flags then.
  bool IsActivated() const {
    Load();
    return _isActivated;
  }
  bool IsSelected() const {
    Load();
    return _isSelected;
  }
  const std::string& SkinName() const { return _skinName; }
  std::int32_t Price() const { return _price; }

  void SetActivated();
  void SetSelected(bool value);

  void ShowLook(bool shown) { Object().SetActive(shown); }

 private:
  void Load() const;

  mutable bool _loaded = false;
};
