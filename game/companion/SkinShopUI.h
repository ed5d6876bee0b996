// SkinShopUI: the menu's skin shop. Shows one look of the companion at a time on
// a preview of her, steps left and right through the skins (wrapping round),
// shows name and price, buys the shown skin for money and puts a bought one on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/companion/RiloSkin.h"

class Rilo;

class SkinShopUI : public engine::Component {
 public:
  engine::Ref<RiloSkin> _defaultSkin;
  std::vector<engine::Ref<RiloSkin>> _skins;  // in browsing order
  engine::Ref<engine::SceneObject> pricePanel;
  engine::Ref<engine::Text> skinName;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Text> userMoney;
  engine::Ref<engine::SceneObject> buyButton;
  engine::Ref<engine::SceneObject> selectButton;
  engine::Ref<engine::SceneObject> selectedButton;
  engine::Ref<engine::SceneObject> rightArrowButton;
  engine::Ref<engine::SceneObject> leftArrowButton;
  engine::Ref<engine::SceneObject> NoMoneyWarning;
  engine::Ref<Rilo> _riloManager;  // the preview companion whose skins are bought and put on
  std::int32_t selectedId = 1;     // the ID of the skin shown

  static void Describe(engine::ClassBuilder<SkinShopUI>& c);

  void Start() override;

  void ClickRightButton();
  void ClickLeftButton();
  void ClickBuyButton();
  void ClickSelectButton();
  void ShowUI();

  void SetInfo(RiloSkin* skin);
  void SetButtonsState(bool buy, bool select, bool selected);
  void SetButtonsState(RiloSkin* skin);
  RiloSkin* GetCurrentSkin() const;
  RiloSkin* GetNextSkin(RiloSkin* skin) const;
  RiloSkin* GetPreviousSkin(RiloSkin* skin) const;

 private:
  // The position of `skin` in _skins; -1 when it is not one of them.
  int IndexOf(const RiloSkin* skin) const;
  void Browse(RiloSkin* next);
  void ShowMoney(std::int32_t money);
};
