// The executable in a window: scene 1's lit room, photographed under a display
// (Xvfb, started here when there is none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/render/ImageFile.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

// What to put before the executable so that it has a display; false when none can be had.
// The pictures are drawn at the low quality: what they check (the layout, a lit street)
// holds at every quality, and the software renderer's shadow pass would double their time.
bool DisplayPrefix(std::string& prefix) {
  prefix = "RILO_GRAPHICS_QUALITY=0 ";
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return false;
  prefix += "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24' ";
  return true;
}

}  // namespace

TEST(Screenshot, SceneOneShowsALitStreet) {
  std::string prefix;
  if (!DisplayPrefix(prefix)) GTEST_SKIP() << "no display and no xvfb-run";
  ScenarioFolder folder;
  // D-Bus, which SDL's video opens, keeps a buffer to the end; our own leaks still count.
  const auto suppressions = folder.Write("lsan.supp", "leak:libdbus-1.so\n");
  const auto picture = folder.path / "street.png";
  // Past the opening blink, which starts black.
  const GameRun run = RunGame(
      folder, {"--scene", "1", "--frames", "150", "--screenshot", picture.string(), "--data-dir", folder.path.string()},
      "LSAN_OPTIONS=suppressions=" + suppressions.string() + " " + prefix);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  engine::ImageData image;
  std::string error;
  ASSERT_TRUE(engine::ReadImageFile(picture, image, error)) << error << "\n" << run.log;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);

  // A lit street has many shades (walls lit at different angles, the lamps' glow);
  // a blank frame or a flat clear colour has one or two.
  std::set<std::uint32_t> shades;
  double luminance = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const std::uint8_t r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
    shades.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    luminance += 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }
  luminance /= static_cast<double>(image.width) * image.height;
  EXPECT_GT(shades.size(), 100u);
  EXPECT_GT(luminance, 25);
  EXPECT_LT(luminance, 230);
}

TEST(Screenshot, NeedsAWindowAndAFrameToTake) {
  ScenarioFolder folder;
  const std::string data = folder.path.string();
  GameRun run = RunGame(folder, {"--headless", "--frames", "1", "--screenshot", "x.png", "--data-dir", data});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.log.find("--headless"), std::string::npos) << run.log;
  run = RunGame(folder, {"--screenshot", "x.png", "--data-dir", data});
  EXPECT_EQ(run.exitCode, 2);

  // Without a display the game says so and plays headless; the picture cannot be taken.
  const auto picture = folder.path / "none.png";
  run = RunGame(folder, {"--frames", "2", "--scene", "1", "--screenshot", picture.string(), "--data-dir", data},
                "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(run.exitCode, 4) << run.log;
  EXPECT_NE(run.log.find("No display found"), std::string::npos) << run.log;
  EXPECT_FALSE(std::filesystem::exists(picture));
}
