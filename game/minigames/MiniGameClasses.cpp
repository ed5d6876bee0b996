#include "game/minigames/MiniGameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/minigames/CameraDrag.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/RotateByTouch.h"
#include "game/minigames/ScreenLabel.h"
#include "game/minigames/coindrop/CoinObject.h"
#include "game/minigames/coindrop/GameController.h"
#include "game/minigames/coindrop/Reward.h"
#include "game/minigames/coindrop/UIProfileController.h"
#include "game/minigames/knifehit/GameController.h"
#include "game/minigames/knifehit/Knife.h"
#include "game/minigames/knifehit/Piece.h"
#include "game/minigames/knifehit/UIProfileController.h"
#include "game/minigames/slotmachine/Column.h"
#include "game/minigames/slotmachine/GameController.h"
#include "game/minigames/slotmachine/UIProfileController.h"

void RegisterMiniGameClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<RotateByTouch>("RotateByTouch");
  registry.Add<CameraDrag>("CameraDrag");
  registry.Add<ConsoleSounds>("ConsoleSounds");
  registry.Add<minigames::ScreenLabel>("ScreenLabel");
  registry.Add<KnifeHit::GameController>("KnifeHit.GameController");
  registry.Add<KnifeHit::Piece>("KnifeHit.Piece");
  registry.Add<KnifeHit::Knife>("KnifeHit.Knife");
  registry.Add<KnifeHit::UIProfileController>("KnifeHit.UIProfileController");
  registry.Add<CoinDrop::GameController>("CoinDrop.GameController");
  registry.Add<CoinDrop::CoinObject>("CoinDrop.CoinObject");
  registry.Add<CoinDrop::Reward>("CoinDrop.Reward");
  registry.Add<CoinDrop::UIProfileController>("CoinDrop.UIProfileController");
  registry.Add<SlotMachine::GameController>("SlotMachine.GameController");
  registry.Add<SlotMachine::Column>("SlotMachine.Column");
  registry.Add<SlotMachine::UIProfileController>("SlotMachine.UIProfileController");
}
