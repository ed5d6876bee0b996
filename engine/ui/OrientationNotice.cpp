#include "engine/ui/OrientationNotice.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr Color COVER_COLOR{0.06f, 0.08f, 0.09f, 1};
constexpr Color TEXT_COLOR{0.91f, 0.89f, 0.86f, 1};
constexpr float TEXT_MARGIN = 80;  // reference pixels on each side

UiRect& Stretch(SceneObject& object, float margin) {
  UiRect* rect = object.AddComponent<UiRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {-2 * margin, -2 * margin};
  return *rect;
}

}  // namespace

OrientationNotice& OrientationNotice::Create(World& world) {
  world.BeginCreationBatch();
  SceneObject& root = world.CreateObject("OrientationNotice");
  root.AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
  OrientationNotice* notice = root.AddComponent<OrientationNotice>();
  SceneObject& cover = world.CreateObject("Cover", &root);
  Stretch(cover, 0);
  cover.AddComponent<Image>()->color = COVER_COLOR;
  SceneObject& label = world.CreateObject("Text", &cover);
  Stretch(label, TEXT_MARGIN);
  Text* text = label.AddComponent<Text>();
  text->fontSize = FONT_SIZE;
  text->alignment = TextAlignment::MiddleCenter;
  text->color = TEXT_COLOR;
  label.AddComponent<LocalizedText>()->phrase = PHRASE;
  notice->_cover = &cover;
  cover.SetActive(Upright());
  world.EndCreationBatch();
  world.KeepAcrossLoads(root);
  return *notice;
}

bool OrientationNotice::Upright() { return Screen::Height() > Screen::Width(); }

void OrientationNotice::Update() {
  SceneObject* cover = _cover.Get();
  if (cover && cover->ActiveSelf() != Upright()) cover->SetActive(Upright());
}

}  // namespace engine
