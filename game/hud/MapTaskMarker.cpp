#include "game/hud/MapTaskMarker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/hud/ScreenPlacement.h"
#include "game/hud/TargetPointer.h"

void MapTaskMarker::Describe(engine::ClassBuilder<MapTaskMarker>& c) {
  c.Field("mapCamera", &MapTaskMarker::mapCamera).Field("marker", &MapTaskMarker::marker);
}

void MapTaskMarker::LateUpdate() {
  if (!marker || !mapCamera) {
    if (!_reportedMissing)
      engine::Log::Error("MapTaskMarker on '", Name(), "': ", marker ? "mapCamera" : "marker",
                         " is not set; the map shows no task");
    _reportedMissing = true;
    return;
  }
  const TargetPointer* pointer = TargetPointer::Instance.Get();
  const engine::SceneObject* target = pointer && pointer->IsActiveAndEnabled() ? pointer->PointedTarget.Get() : nullptr;
  marker->Object().SetActive(target != nullptr);
  if (!target) return;
  const engine::Vector3 seen = mapCamera->WorldToScreenPoint(target->GetTransform().Position());
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const float edge = std::min({EDGE_PIXELS, width / 2, height / 2});
  hud::PlaceAtScreenPoint(*marker, {std::clamp(seen.x, edge, width - edge), std::clamp(seen.y, edge, height - edge)});
}
