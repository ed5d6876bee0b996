// Test entry point: quiet console, every log line still captured by LogCapture.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Read by LeakSanitizer in the sanitizer build. Mesa's software GL driver, which
// the render tests draw with, keeps some memory to the end of the process; our
// own leaks still count.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetConsoleEnabled(false);
  return RUN_ALL_TESTS();
}
