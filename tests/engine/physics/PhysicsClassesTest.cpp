/*
 * Registers the physics classes and checks that each listed class can be found by name, can be
 * created, and offers the fields content may set. The registry is global, so registering again
 * must leave the descriptions as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/physics/PhysicsClasses.h"

using namespace engine;

TEST(PhysicsClasses, ContentCanSetEveryFieldByName) {
  RegisterPhysicsClasses();
  RegisterPhysicsClasses();  // twice is harmless
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"BoxCollider", {"center", "size", "isTrigger"}},
      {"SphereCollider", {"center", "radius", "isTrigger"}},
      {"CapsuleCollider", {"center", "radius", "height", "direction", "isTrigger"}},
      {"MeshCollider", {"mesh", "convex", "isTrigger"}},
      {"CharacterController", {"center", "radius", "height", "slopeLimit", "stepOffset", "skinWidth"}},
      {"Rigidbody",
       {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "constraints", "velocity", "angularVelocity"}},
  };
  for (const auto& [className, fields] : expected) {
    const ClassInfo* info = ClassRegistry::Global().Find(className);
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(info, nullptr) << className;
    ASSERT_TRUE(info->create) << className;
    for (const std::string& field : fields) EXPECT_NE(info->FindField(field), nullptr) << className << "." << field;
  }
  EXPECT_EQ(ClassRegistry::Global().Find("CharacterController")->FindField("isTrigger"), nullptr)
      << "a controller is always solid";
  // Three names were found above but only two count here: isTrigger is not in the class's own
  // list. Appending on the second registration would give four.
  EXPECT_EQ(ClassRegistry::Global().Find("BoxCollider")->fields.size(), 2u) << "described once";
}
