// ConsoleWallet: the balances the knife hit and the coin drop keep while they are open
// (money, energy, the console's own money and four gems), each with its stored key (a
// field, so that a scene may name another), its total, the value its display counts up
// from and the display. The knife hit adds a life of its own; the slot machine keeps
// its own record of two. Relies on ConsoleGame's balances for reading and storing them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/ConsoleGame.h"

namespace engine {
class Text;
}

namespace minigames {

class ConsoleWallet : public engine::Component {
 public:
  static constexpr int STARTING_GOLD = 100;  // what a store without "Money" gets (the game's money is never lost)

  engine::Ref<engine::Text> totalGoldText, totalEnergyText, totalGem1Text, totalGem2Text, totalGem3Text, totalGem4Text,
      totalMoneyText;
  int totalGold = 0, totalEnergy = 0, totalGem1 = 0, totalGem2 = 0, totalGem3 = 0, totalGem4 = 0, totalMoney = 0;
  int previousGold = 0, previousEnergy = 0, previousGem1 = 0, previousGem2 = 0, previousGem3 = 0, previousGem4 = 0,
      previousMoney = 0;
  std::string goldString = "Money";
  std::string energyString = "Energy";
  std::string moneyString = "totalMoney";
  std::string gem1String = "totalGem1", gem2String = "totalGem2", gem3String = "totalGem3", gem4String = "totalGem4";

  // Registers the balances under each game's class with the names its scenes and stores use:
  // total<Kind>Text and <kind>String set by content, total<Kind> read by a run (the game's
  // file includes engine/ui/Text.h).
  template <class T>
  static void DescribeWallet(engine::ClassBuilder<T>& c) {
    using W = ConsoleWallet;
    c.Field("totalGoldText", &W::totalGoldText)
        .Field("totalEnergyText", &W::totalEnergyText)
        .Field("totalGem1Text", &W::totalGem1Text)
        .Field("totalGem2Text", &W::totalGem2Text)
        .Field("totalGem3Text", &W::totalGem3Text)
        .Field("totalGem4Text", &W::totalGem4Text)
        .Field("totalMoneyText", &W::totalMoneyText)
        .Field("goldString", &W::goldString)
        .Field("energyString", &W::energyString)
        .Field("moneyString", &W::moneyString)
        .Field("gem1String", &W::gem1String)
        .Field("gem2String", &W::gem2String)
        .Field("gem3String", &W::gem3String)
        .Field("gem4String", &W::gem4String)
        .State("totalGold", &W::totalGold)
        .State("totalEnergy", &W::totalEnergy)
        .State("totalGem1", &W::totalGem1)
        .State("totalGem2", &W::totalGem2)
        .State("totalGem3", &W::totalGem3)
        .State("totalGem4", &W::totalGem4)
        .State("totalMoney", &W::totalMoney);
  }

 protected:
  // Gold, Energy, Money, Gem1 ... Gem4.
  std::vector<Balance> WalletBalances();
};

}  // namespace minigames
