// Runs the real game in a window (under Xvfb when there is no display), takes a
// screenshot of the main menu and checks it against the menu scene's layout.
#include <gtest/gtest.h>
#include <stb/stb_image.h>  // the code itself is in libstb, through the engine

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../../scenario/ScenarioRunner.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    stbi_uc* data = stbi_load(file.string().c_str(), &_width, &_height, &_channels, 3);
    if (data) _pixels.assign(data, data + static_cast<std::size_t>(_width) * _height * 3);
    stbi_image_free(data);
  }
  bool Loaded() const { return !_pixels.empty(); }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // x right, y up from the bottom row, as the canvas lays out.
  Pixel At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 3;
    return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
  }
  // Pixels of a rectangle in screen pixels (y up) that pass `test`.
  template <class Test>
  int Count(const Rect& r, Test test) const {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(_height, static_cast<int>(r.y + r.height)); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(_width, static_cast<int>(r.x + r.width)); ++x)
        if (test(At(x, y))) ++count;
    return count;
  }

 private:
  int _width = 0, _height = 0, _channels = 0;
  std::vector<std::uint8_t> _pixels;
};

bool Near(Pixel p, Pixel q, int tolerance) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

bool TextColoured(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }  // the labels are white

Vector2 ReadVector(const nlohmann::json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

// The rectangles of the menu scene's objects, laid out as the engine does, by path.
class MenuLayout {
 public:
  MenuLayout(const std::filesystem::path& scene, const Rect& canvas) {
    std::ifstream in(scene);
    const nlohmann::json document = nlohmann::json::parse(in);
    for (const auto& object : document["objects"])
      if (object.value("name", "") == "Canvas") Walk(object, "Canvas", canvas);
  }
  Rect Of(const std::string& path) const { return _rects.at(path); }

 private:
  void Walk(const nlohmann::json& object, const std::string& path, const Rect& canvas, const Rect* parent = nullptr) {
    Rect rect = canvas;
    for (const auto& component : object["components"]) {
      if (component["class"] != "UiRect" || !parent) continue;
      const auto& fields = component["fields"];
      UiRect layout;
      layout.anchorMin = ReadVector(fields["anchorMin"]);
      layout.anchorMax = ReadVector(fields["anchorMax"]);
      layout.pivot = ReadVector(fields["pivot"]);
      layout.anchoredPosition = ReadVector(fields["anchoredPosition"]);
      layout.sizeDelta = ReadVector(fields["sizeDelta"]);
      rect = layout.RectIn(*parent);
    }
    _rects[path] = rect;
    for (const auto& child : object.value("children", nlohmann::json::array()))
      Walk(child, path + "/" + child.value("name", ""), canvas, &rect);
  }
  std::map<std::string, Rect> _rects;
};

}  // namespace

TEST(MenuScreenshot, DrawsTheMenuWithItsButtonLabelsInPlace) {
  ScenarioFolder folder;
  const auto shot = folder.path / "menu.png";
  const auto data = folder.path / "data";
  const bool hasDisplay = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  // The GL driver and D-Bus leak a little at exit, which a sanitizer build would
  // report as a failed run; leaks of the game's own code are caught by the headless runs.
  const std::string wrapper =
      std::string("ASAN_OPTIONS=detect_leaks=0 ") + (hasDisplay ? "" : "xvfb-run -a -s '-screen 0 1280x720x24' ");
  const GameRun run =
      RunGame(folder, {"--frames", "10", "--screenshot", shot.string(), "--data-dir", data.string()}, wrapper);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Screenshot image(shot);
  ASSERT_TRUE(image.Loaded()) << "no screenshot at " << shot << "\n" << run.log;

  // The canvas at the screenshot's size, as the game laid it out.
  const int screenWidth = Screen::Width(), screenHeight = Screen::Height();
  Screen::SetSize(image.Width(), image.Height());
  const float scale = Canvas::ScaleFactorFor(Canvas::REFERENCE_RESOLUTION);
  const Rect canvas = Canvas::CanvasRectFor(Canvas::REFERENCE_RESOLUTION);
  Screen::SetSize(screenWidth, screenHeight);
  auto toScreen = [scale](Rect r) { return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale}; };
  const MenuLayout layout(std::filesystem::path(RILO_SOURCE_DIR) / "content/scenes/MainMenu.json", canvas);
  const Pixel background{0x1E, 0x1B, 0x2E};
  const Pixel buttonBlue{0x3A, 0x6E, 0xA5};

  const Rect whole{0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())};
  const int backgroundPixels = image.Count(whole, [&](Pixel p) { return Near(p, background, 2); });
  EXPECT_GT(backgroundPixels, 0) << "the menu's background is not drawn";
  EXPECT_LT(backgroundPixels, image.Width() * image.Height() * 95 / 100) << "the menu is blank";

  // Left of the buttons and below the title nothing is drawn over the background.
  const Rect empty = toScreen({80, 200, 500, 500});
  EXPECT_EQ(image.Count(empty, [&](Pixel p) { return !Near(p, background, 2); }), 0);

  // The skin button is hidden by the remote configuration's default.
  for (const std::string button : {"NewGameButton", "LanguageEnglish", "LanguageRussian", "PrivacyButton"}) {
    SCOPED_TRACE(button);
    const Rect label = toScreen(layout.Of("Canvas/MenuPanel/" + button + "/Label"));
    EXPECT_GT(image.Count(label, TextColoured), 20) << "no text in the label's rectangle";
    // The labels are centred on one line: their top and bottom fifths stay free of text.
    const Rect top{label.x, label.y + label.height * 0.8f, label.width, label.height * 0.2f};
    const Rect bottom{label.x, label.y, label.width, label.height * 0.2f};
    EXPECT_EQ(image.Count(top, TextColoured), 0);
    EXPECT_EQ(image.Count(bottom, TextColoured), 0);
  }
  const Rect newGame = toScreen(layout.Of("Canvas/MenuPanel/NewGameButton"));
  const Rect corner{newGame.x + 2, newGame.y + 2, 20, 10};
  EXPECT_EQ(image.Count(corner, [&](Pixel p) { return !Near(p, buttonBlue, 3); }), 0) << "the button is not drawn";
}
