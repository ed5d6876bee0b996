#include "app/ObjectDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const engine::Value& value) {
  if (value.IsNull()) return nullptr;
  if (value.IsBool()) return value.AsBool();
  // Tested before the general number case, so a 64-bit integer is written digit for digit and does
  // not pass through AsNumber().
  if (std::holds_alternative<std::int64_t>(value.data)) return value.AsInteger();
  if (value.IsNumber()) return value.AsNumber();
  if (value.IsString()) return value.AsString();
  // Starting from an explicit array or object makes an empty one come out as [] or {}; a default
  // Json would come out as null.
  Json out = value.IsList() ? Json::array() : Json::object();
  if (value.IsList()) {
    for (const engine::Value& item : value.AsList()) out.push_back(ToJson(item));
  } else {
    for (const engine::ValueMember& member : value.AsObject()) out[member.key] = ToJson(member.value);
  }
  return out;
}

Json DumpComponent(const engine::Component& component) {
  Json fields = Json::object();
  // A component without class information still appears in the dump, with "fields" as {}.
  if (const engine::ClassInfo* info = component.Class())
    for (const engine::FieldInfo* field : info->AllFields()) fields[field->name] = ToJson(field->write(component));
  return {{"class", component.ClassName()}, {"enabled", component.Enabled()}, {"fields", std::move(fields)}};
}

}  // namespace

std::string DumpObjects(const engine::World& world) {
  Json objects = Json::array();
  for (const engine::SceneObject* object : world.AllObjects()) {
    const engine::Vector3 position = object->GetTransform().Position();
    Json components = Json::array();
    for (const auto& component : object->Components()) components.push_back(DumpComponent(*component));
    objects.push_back(
        {{"path", object->GetTransform().Path()},
         {"active", object->ActiveInHierarchy()},
         {"position", {engine::WidenFloat(position.x), engine::WidenFloat(position.y), engine::WidenFloat(position.z)}},
         {"components", std::move(components)}});
  }
  return engine::JsonTextOf(Json{{"objects", std::move(objects)}, {"gameTime", world.GetTime().gameTime}});
}
