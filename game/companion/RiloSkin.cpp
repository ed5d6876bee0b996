/*
 * Mirrors one look's bought and worn flags from GameData: Load reads them once, and the setters
 * change both the copy and the stored value.
 */
#include "game/companion/RiloSkin.h"

#include "game/core/GameData.h"

void RiloSkin::Describe(engine::ClassBuilder<RiloSkin>& c) {
  c.Field("ID", &RiloSkin::ID)
      .Field("_skinName", &RiloSkin::_skinName)
      .Field("_price", &RiloSkin::_price)
      .State("_isActivated", &RiloSkin::_isActivated)
      .State("_isSelected", &RiloSkin::_isSelected)
      .Method("SetActivated", &RiloSkin::SetActivated)
      .Method("SetSelected", &RiloSkin::SetSelected);
}

void RiloSkin::Start() { Load(); }

void RiloSkin::Load() const {
  if (_loaded) return;
  const GameData* data = GameData::InstanceFor("RiloSkin");
  // _loaded stays false here, so the next call tries again.
  if (!data) return;
  _isActivated = data->IsRiloSkinActivated(ID);
  _isSelected = data->IsRiloSkinSelected(ID);
  _loaded = true;
}

void RiloSkin::SetActivated() {
  // Loading first fills the other flag too and keeps a later Load from reading over the new value.
  Load();
  _isActivated = true;
  if (GameData* data = GameData::InstanceFor("RiloSkin.SetActivated")) data->SetIsRiloSkinActivated(ID);
}

void RiloSkin::SetSelected(bool value) {
  Load();
  _isSelected = value;
  if (GameData* data = GameData::InstanceFor("RiloSkin.SetSelected")) data->SetIsRiloSkinSelected(ID, value);
}
