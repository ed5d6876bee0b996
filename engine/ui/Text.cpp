/*
 * Publishes the text component's fields and its setter by name through the class builder.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(ClassBuilder<Text>& c) {
  c.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine
