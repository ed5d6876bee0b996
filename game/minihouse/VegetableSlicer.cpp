/*
 * Cuts a vegetable piece by piece, with currentIndex as the only progress kept. Each call to
 * SliceNextPiece gives the next piece a body and a push, advances the index and plays the knife
 * sound. The call that reaches the end of the list also starts the cooking manager's next serving
 * as a routine on this component.
 */
#include "game/minihouse/VegetableSlicer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/minihouse/CookingGameManager.h"

using engine::Log;
using engine::Vector3;

void VegetableSlicer::Describe(engine::ClassBuilder<VegetableSlicer>& c) {
  c.Field("pieces", &VegetableSlicer::pieces)
      .Field("board", &VegetableSlicer::board)
      .State("currentIndex", &VegetableSlicer::currentIndex)
      .Method("SliceNextPiece", &VegetableSlicer::SliceNextPiece);
}

void VegetableSlicer::SliceNextPiece() {
  if (IsFinished()) return;
  if (engine::SceneObject* piece = pieces[static_cast<std::size_t>(currentIndex)].Get()) {
    DropPiece(*piece);
  } else {
    // A missing piece still uses up a cut; otherwise the index would stick here and the vegetable
    // could never be finished.
    Log::Error("VegetableSlicer on '", Name(), "': piece ", currentIndex, " is missing; counted as cut");
  }
  ++currentIndex;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_audioClip_Nozh_Vege();
  // With three pieces, the third cut moves the index from 2 to 3 and lands here. Later calls stop
  // at the first line, so the next serving is requested once.
  if (IsFinished()) AskForTheNextVegetable();
}

void VegetableSlicer::DropPiece(engine::SceneObject& piece) {
  auto* body = piece.AddComponent<engine::Rigidbody>();
  body->useGravity = true;
  body->drag = PIECE_DRAG;
  body->angularDrag = PIECE_DRAG;
  piece.AddComponent<engine::BoxCollider>();
  Vector3 away = piece.GetTransform().Position() - GetTransform().Position();
  // A piece at the vegetable's own position has no direction to normalize and is only pushed down.
  // One lying straight along +x gets the impulse (0.4, -1.5, 0).
  away = away.Length() > DIRECTION_EPSILON ? away.Normalized() : Vector3::Zero();
  body->AddForce(away * PUSH_APART + Vector3{0, -PUSH_DOWN, 0}, engine::ForceMode::Impulse);
  body->angularVelocity = {engine::Random::Range(3.0f, 6.0f), engine::Random::Range(2.0f, 5.0f),
                           engine::Random::Range(3.0f, 6.0f)};
}

// The serving step runs on this slicer, so it ends with the vegetable it clears away.
void VegetableSlicer::AskForTheNextVegetable() {
  CookingGameManager* cooking = GetWorld().FindFirst<CookingGameManager>();
  if (!cooking) {
    Log::Error("VegetableSlicer on '", Name(), "': no CookingGameManager in this scene; nothing more is served");
    return;
  }
  StartRoutine(cooking->NextVegetable());
}
