// The small data components that particular kinds of item carry beside their
// ItemScript: a key's identifier, a money bag's amount, food and drink values,
// a work spot's length and a bin's spare models. Designers set every field.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/core/ItemEnums.h"

class KeyScript : public engine::Component {
 public:
  int KeyID = 0;  // matches a door's or drawer's KeyID_ToOpen
  bool isGrabbed = false;

  static void Describe(engine::ClassBuilder<KeyScript>& c) {
    c.Field("KeyID", &KeyScript::KeyID).Field("isGrabbed", &KeyScript::isGrabbed);
  }
};

// A money bag: it always pays money, whatever `type` says.
class GainScript : public engine::Component {
 public:
  CollactableType type = CollactableType::Money;
  int amount = 0;

  static void Describe(engine::ClassBuilder<GainScript>& c) {
    c.Field("type", &GainScript::type).Field("amount", &GainScript::amount);
  }
};

// What a stored food gives when eaten.
class FoodScript : public engine::Component {
 public:
  std::string Sprite;
  float FoodAmount = 0;

  static void Describe(engine::ClassBuilder<FoodScript>& c) {
    c.Field("Sprite", &FoodScript::Sprite).Field("FoodAmount", &FoodScript::FoodAmount);
  }
};

class DrinkScript : public engine::Component {
 public:
  std::string Sprite;
  float DrinkAmount = 0;

  static void Describe(engine::ClassBuilder<DrinkScript>& c) {
    c.Field("Sprite", &DrinkScript::Sprite).Field("DrinkAmount", &DrinkScript::DrinkAmount);
  }
};

// A work spot (cleaning, building): how many work steps it takes.
class ItemToMaintainScript : public engine::Component {
 public:
  float durationForMaintain = 4;  // steps [> 0]

  static void Describe(engine::ClassBuilder<ItemToMaintainScript>& c) {
    c.Field("durationForMaintain", &ItemToMaintainScript::durationForMaintain);
  }
};

// The models a bin shows as things are thrown in (two of each, hidden at first).
class BinScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> trashBags;
  std::vector<engine::Ref<engine::SceneObject>> Boxes;

  static void Describe(engine::ClassBuilder<BinScript>& c) {
    c.Field("trashBags", &BinScript::trashBags).Field("Boxes", &BinScript::Boxes);
  }
};
