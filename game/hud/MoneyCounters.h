// The money and energy counters and their change notifications ("+200", "-50"),
// which the economy's change events drive.
#pragma once

class GameCanvas;
namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class MoneyCounters {
 public:
  explicit MoneyCounters(GameCanvas& canvas) : _canvas(canvas) {}

  // Reloads the balances from the economy and writes them into the counters.
  void Update();
  void ShowMoneyChange(int amount);
  void ShowEnergyChange(int amount);

 private:
  GameCanvas& _canvas;
};
