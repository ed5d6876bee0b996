/*
 * Checks the route by which content builds UI components: a class is found by name in the
 * registry, a component is made from its ClassInfo, and a field's reader converts a Value into the
 * member. Registration must come first, since the lookups depend on it. The second test looks
 * closer at enumerations, both the value stored and the error text for an unknown name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"

using namespace engine;

TEST(UiClasses, ContentCanCreateEachClassAndSetItsFields) {
  RegisterUiClasses();
  struct Case {
    const char* className;
    const char* field;
    Value value;
    bool accepted;
  };
  // An enumeration takes a name or a number. For alignment, 8 and 9 sit on either side of the
  // upper limit, and "Middle" shows that part of a name is not enough.
  const Case cases[] = {
      {"UiRect", "anchorMin", Value(ValueList{0, 1}), true},
      {"Canvas", "sortingOrder", Value(2), true},
      {"Text", "alignment", Value("MiddleCenter"), true},
      {"Text", "alignment", Value(8), true},
      {"Text", "alignment", Value("Middle"), false},
      {"Text", "alignment", Value(9), false},
      {"Image", "fillMethod", Value("Radial360"), true},
      {"Button", "interactable", Value(false), true},  // through the Selectable base
      {"Slider", "wholeNumbers", Value(true), true},
      {"Toggle", "isOn", Value(true), true},
      {"LocalizedText", "phrase", Value("menu_new_game"), true},
  };
  World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "." + c.field + " = " + c.value.ToString());
    const ClassInfo* info = ClassRegistry::Global().Find(c.className);
    // ASSERT rather than EXPECT, because the pointer is dereferenced next; a null one ends the
    // whole test, with the row named by the trace.
    ASSERT_NE(info, nullptr);
    Component* component = world.CreateObject(c.className).AddComponent(*info);
    ASSERT_NE(component, nullptr);
    const FieldInfo* field = info->FindField(c.field);
    ASSERT_NE(field, nullptr);
    // The values in the table are numbers, names, flags and a list, and none points to another
    // object, so a context without references is enough.
    NoReferences context;
    std::string error;
    EXPECT_EQ(field->read(*component, c.value, context, error), c.accepted) << error;
  }
}

TEST(UiClasses, EnumerationsReadByNameAndSayWhichNamesFit) {
  RegisterUiClasses();
  World world;
  SceneObject& object = world.CreateObject("Title");
  Text* text = object.AddComponent<Text>();
  Image* image = object.AddComponent<Image>();
  NoReferences context;
  std::string error;
  ASSERT_TRUE(text->Class()->FindField("alignment")->read(*text, Value("LowerRight"), context, error));
  ASSERT_TRUE(image->Class()->FindField("fillMethod")->read(*image, Value("Vertical"), context, error));
  // Reading back through the typed members shows that the reader wrote to the same fields the C++
  // code uses.
  EXPECT_EQ(text->alignment, TextAlignment::LowerRight);
  EXPECT_EQ(image->fillMethod, FillMethod::Vertical);

  // "Radial" only begins a valid name, so it is refused, and the error must list the names that
  // would do.
  EXPECT_FALSE(image->Class()->FindField("fillMethod")->read(*image, Value("Radial"), context, error));
  EXPECT_NE(error.find("None, Horizontal, Vertical, Radial360"), std::string::npos) << error;
}
