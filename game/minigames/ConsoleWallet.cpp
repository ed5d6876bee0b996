#include "game/minigames/ConsoleWallet.h"

namespace minigames {

std::vector<Balance> ConsoleWallet::WalletBalances() {
  return {
      {goldString, STARTING_GOLD, &totalGold, &previousGold, &totalGoldText},
      {energyString, 0, &totalEnergy, &previousEnergy, &totalEnergyText},
      {moneyString, 0, &totalMoney, &previousMoney, &totalMoneyText},
      {gem1String, 0, &totalGem1, &previousGem1, &totalGem1Text},
      {gem2String, 0, &totalGem2, &previousGem2, &totalGem2Text},
      {gem3String, 0, &totalGem3, &previousGem3, &totalGem3Text},
      {gem4String, 0, &totalGem4, &previousGem4, &totalGem4Text},
  };
}

}  // namespace minigames
