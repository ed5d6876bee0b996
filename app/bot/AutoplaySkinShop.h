// The bot's visit to the menu's skin shop, as a player makes it from Rilo's house: the
// pause menu's way back to the menu, the shop's button, its arrows to a skin the money
// buys, that skin bought and put on, back to the game, and there Rilo seen wearing it.
// With the menu's skin button hidden (the remote switch off) or every skin bought it is
// left out; otherwise it waits in the house until the money buys a skin, up to the first
// day, and is left out if by then it does not.
#pragma once

#include <string>

#include "app/bot/AutoplayVisits.h"

namespace engine {
class World;
}

AutoplayVisit SkinShop();

// Why the menu has no skin to sell (empty: it has): its button hidden, or every skin bought.
std::string NoSkinShop(const engine::World& world);
// Why no skin can be bought now (empty: one can): Rilo hunting, or the money short of the
// cheapest skin left.
std::string NoSkinToBuyYet(const engine::World& world);
// The shop shows a skin not bought yet that the money buys.
bool ShopShowsASkinToBuy(const engine::World& world);
// Rilo in the house wears a bought skin: its look shows, or, while the story keeps her out
// of sight (the first night), the store has it worn.
bool RiloWearsABoughtSkin(const engine::World& world);
