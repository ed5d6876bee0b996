// ControlsPage: the controls in the pause settings. It lists every action the
// player may rebind (one row each, made from a template), listens for the next
// key after a row is clicked and binds it (an action that held that key takes
// the old one), and puts every action back on its default key. The bindings are
// stored by InputActions as they change. Escape, or the controller's B, while it
// listens leaves the key as it was.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/settings/ControlsRow.h"

class ControlsPage : public engine::Component {
 public:
  static constexpr float ROW_SPACING = 62;  // canvas units between rows, top down

  engine::TemplateRef Row_Template;                 // a ControlsRow, anchored at the container's top
  engine::Ref<engine::SceneObject> Container_Rows;  // where the rows go
  engine::Ref<engine::Text> Text_Status;            // optional: what is listened for, what was swapped

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Waits for the next key for `action`; "" when not listening.
  void StartRebind(const std::string& action);
  void CancelRebind();
  void ResetToDefaults();
  const std::string& ListeningFor() const { return _listening; }
  // A page waits for a key: the keys are its alone until it has one.
  static bool AnyListening() { return _listeningPage.Get() != nullptr; }

  static void Describe(engine::ClassBuilder<ControlsPage>& c);

 private:
  void BuildRows();
  void Refresh();
  void Bind(engine::Key key);
  void SetStatus(const std::string& phrase, const std::string& action = "", const std::string& other = "");

  void Listen(std::string action);  // "" stops

  static inline engine::Ref<ControlsPage> _listeningPage;
  std::vector<engine::Ref<ControlsRow>> _rows;
  std::string _listening;
  bool _built = false;
};
