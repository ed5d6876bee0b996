/*
 * Fills a wheel segment from the live game's entry of the same number and writes the category's
 * icon back into that entry for the popup.
 */
#include "game/minigames/knifehit/Piece.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/minigames/knifehit/GameController.h"

namespace KnifeHit {

void Piece::Describe(engine::ClassBuilder<Piece>& c) {
  c.Field("backgroundImage", &Piece::backgroundImage)
      .Field("rewardIcon", &Piece::rewardIcon)
      .Field("rewardAmount", &Piece::rewardAmount)
      .Field("rewardCategory", &Piece::rewardCategory)
      .Field("index", &Piece::index);
}

void Piece::SetValues(int i) {
  GameController* game = GameController::ins();
  if (!game || i < 0 || i >= static_cast<int>(game->Rewards.size())) {
    engine::Log::Error("KnifeHit.Piece '", Name(), "': no live game with an entry ", i);
    return;
  }
  index = i;
  MultiDimensionalArray& entry = game->Rewards[static_cast<std::size_t>(i)];
  if (backgroundImage) {
    // With three custom pictures, segments 0 to 2 use them and later ones fall back to their
    // entry's own. White is the neutral tint, so a custom picture keeps its colours.
    const bool custom = game->useCustomBackgrounds && i < static_cast<int>(game->CustomBackgrounds.size());
    backgroundImage->color = custom ? engine::Color{1, 1, 1, 1} : entry.backgroundColor;
    backgroundImage->texture =
        minigames::TextureOf(custom ? game->CustomBackgrounds[static_cast<std::size_t>(i)] : entry.backgroundSprite);
  }
  rewardCategory = entry.rewardCategory;
  if (rewardAmount) rewardAmount->SetText(std::to_string(entry.rewardAmount));
  for (const CategoryIcons& icons : game->rewardCategoryIcons) {
    if (icons.category != rewardCategory) continue;
    if (rewardIcon) rewardIcon->texture = minigames::TextureOf(icons.rewardIcon);
    // The entry is a reference into the game's Rewards, so the popup shows this icon. With
    // duplicate categories the last one wins.
    entry.rewardIcon = icons.rewardIcon;
  }
}

}  // namespace KnifeHit
