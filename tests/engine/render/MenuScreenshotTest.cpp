// Runs the real game in a window (under Xvfb when there is no display) at a phone
// held sideways (2400 x 1080), the default window (1280 x 720) and an old 4:3
// screen (1024 x 768), takes screenshots of the main menu in both languages, of
// its new-game question and of the HUD, and checks them against the scenes'
// layouts. RILO_SCREENSHOT_DIR, when set, keeps the pictures for a look by eye.
#include <gtest/gtest.h>
#include <stb/stb_image.h>  // the code itself is in libstb, through the engine

#include <cstdlib>
#include <fstream>
#include <map>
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

// White text drawn over `fill`, antialiased: every channel the same share of the way to white.
bool TextOver(Pixel p, Pixel fill) {
  auto share = [](int value, int from) { return static_cast<float>(value - from) / static_cast<float>(255 - from); };
  const float r = share(p.r, fill.r), g = share(p.g, fill.g), b = share(p.b, fill.b);
  const float tolerance = 0.06f;
  return r > -tolerance && std::abs(r - g) < tolerance && std::abs(r - b) < tolerance;
}

Vector2 ReadVector(const nlohmann::json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

struct WindowSize {
  int width, height;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const WindowSize WINDOW_SIZES[] = {{2400, 1080}, {1280, 720}, {1024, 768}};

// The rectangles of a scene's canvas, laid out as the engine does at a window size,
// by path and in screen pixels.
class SceneLayout {
 public:
  // `file` is relative to content/: a scene, or the template a scene's canvas is a copy of.
  SceneLayout(const std::string& file, const std::string& canvasName, const WindowSize& size) {
    const int screenWidth = Screen::Width(), screenHeight = Screen::Height();
    Screen::SetSize(size.width, size.height);
    _scale = Canvas::ScaleFactorFor(Canvas::REFERENCE_RESOLUTION);
    const Rect canvas = Canvas::CanvasRectFor(Canvas::REFERENCE_RESOLUTION);
    Screen::SetSize(screenWidth, screenHeight);
    std::ifstream in(std::filesystem::path(RILO_SOURCE_DIR) / "content" / file);
    const nlohmann::json document = nlohmann::json::parse(in);
    for (const auto& object : document["objects"])
      if (object.value("name", "") == canvasName) Walk(object, canvasName, canvas);
  }
  Rect Of(const std::string& path) const { return ToScreen(_rects.at(path)); }
  // A rectangle given in canvas units, in screen pixels.
  Rect ToScreen(const Rect& r) const { return {r.x * _scale, r.y * _scale, r.width * _scale, r.height * _scale}; }

 private:
  void Walk(const nlohmann::json& object, const std::string& path, const Rect& canvas, const Rect* parent = nullptr) {
    Rect rect = canvas;
    // A template's copy ({"template": ...}) has no components of its own here.
    for (const auto& component : object.value("components", nlohmann::json::array())) {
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
  float _scale = 1;
  std::map<std::string, Rect> _rects;
};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class WindowScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    if (!WindowPrefix(_prefix)) GTEST_SKIP() << "no display and no xvfb-run: no window to photograph";
  }

  // Runs the game in a window of `size` and loads the picture of its last frame.
  Screenshot Take(const std::string& name, const WindowSize& size, std::vector<std::string> arguments,
                  const std::string& prefs = "{}", const std::string& script = "", const std::string& services = "") {
    ScenarioFolder folder;
    const auto shot = folder.path / (name + "-" + size.Text() + ".png");
    arguments.insert(arguments.end(),
                     {"--window", size.Text(), "--screenshot", shot.string(), "--data-dir",
                      (folder.path / "data").string(), "--prefs", folder.Write("prefs.json", prefs).string()});
    if (!script.empty())
      arguments.insert(arguments.end(), {"--input-script", folder.Write("s.jsonl", script).string()});
    if (!services.empty()) folder.Write("data/services.json", services);
    const GameRun run = RunGame(folder, arguments, "SDL_AUDIODRIVER=dummy " + _prefix);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    if (const char* keep = std::getenv("RILO_SCREENSHOT_DIR"); keep && *keep && std::filesystem::exists(shot))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    Screenshot image(shot);
    EXPECT_TRUE(image.Loaded()) << "no screenshot at " << shot << "\n" << run.log;
    EXPECT_EQ(image.Width(), size.width);
    EXPECT_EQ(image.Height(), size.height);
    return image;
  }

  std::string _prefix;
};

const Pixel MENU_BACKGROUND{0x1E, 0x1B, 0x2E};  // the canvas's colour, translucent over the room
const Pixel BUTTON_BLUE{0x3A, 0x6E, 0xA5};
const Pixel LANGUAGE_NORMAL{0x2E, 0x4A, 0x6B};
const Pixel LANGUAGE_CHOSEN{0x4A, 0x86, 0xC5};
const Pixel QUESTION_BOX{0x2A, 0x27, 0x40};

// Text in the label's rectangle, centred on one line: its top and bottom fifths stay free of text.
void ExpectCentredLabel(const Screenshot& image, const Rect& label) {
  EXPECT_GT(image.Count(label, TextColoured), 20) << "no text in the label's rectangle";
  const Rect top{label.x, label.y + label.height * 0.8f, label.width, label.height * 0.2f};
  const Rect bottom{label.x, label.y, label.width, label.height * 0.2f};
  EXPECT_EQ(image.Count(top, TextColoured), 0);
  EXPECT_EQ(image.Count(bottom, TextColoured), 0);
}

}  // namespace

TEST_F(WindowScreenshot, TheMenuIsLaidOutAtEveryWindowSizeInBothLanguages) {
  for (const WindowSize& size : WINDOW_SIZES) {
    for (const std::string language : {"en", "ru"}) {
      SCOPED_TRACE(size.Text() + " " + language);
      // The privacy policy's button shows once its address is set.
      const Screenshot image =
          Take("menu-" + language, size, {"--frames", "10"}, R"({"language": ")" + language + "\"}", "",
               R"({"privacy_policy_url": "https://example.org/privacy"})");
      if (!image.Loaded()) continue;
      const SceneLayout layout("scenes/MainMenu.json", "Canvas", size);
      const Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
      // The menu stands over a lit room seen through its translucent background: the
      // picture is neither one flat colour nor the background's colour alone.
      const int backgroundPixels = image.Count(whole, [&](Pixel p) { return Near(p, MENU_BACKGROUND, 2); });
      EXPECT_LT(backgroundPixels, size.width * size.height / 4) << "the room behind the menu is not drawn";
      const Rect empty = layout.ToScreen({80, 200, 500, 500});
      const int lit = image.Count(empty, [&](Pixel p) { return p.r + p.g + p.b > 3 * 0x30; });
      EXPECT_GT(lit, empty.width * empty.height / 2) << "the room is not lit";
      // Left of the buttons and below the title no text is drawn over the room, and
      // the background keeps the room dim enough for the menu's white labels to read.
      EXPECT_EQ(image.Count(empty, TextColoured), 0);

      // The skin button is hidden by the remote configuration's default.
      for (const std::string button : {"NewGameButton", "LanguageEnglish", "LanguageRussian", "PrivacyButton"}) {
        SCOPED_TRACE(button);
        const Rect rect = layout.Of("Canvas/MenuPanel/" + button);
        EXPECT_TRUE(Inside(rect, whole)) << "off the screen";
        ExpectCentredLabel(image, layout.Of("Canvas/MenuPanel/" + button + "/Label"));
      }
      const Rect newGame = layout.Of("Canvas/MenuPanel/NewGameButton");
      const Rect corner{newGame.x + 2, newGame.y + 2, 20, 10};
      EXPECT_EQ(image.Count(corner, [&](Pixel p) { return !Near(p, BUTTON_BLUE, 3); }), 0) << "the button is not drawn";

      // The chosen language stands out; the other keeps the plain colour.
      for (const auto& [button, code] : {std::pair{"LanguageEnglish", "en"}, std::pair{"LanguageRussian", "ru"}}) {
        const Rect rect = layout.Of(std::string("Canvas/MenuPanel/") + button);
        const Rect top{rect.x + 2, rect.y + rect.height - 12, 20, 10};
        const Pixel expected = code == language ? LANGUAGE_CHOSEN : LANGUAGE_NORMAL;
        EXPECT_EQ(image.Count(top, [&](Pixel p) { return !Near(p, expected, 3); }), 0) << button;
      }

      // The sound switch is on (a fresh store's default): its white knob at the right end, and a word beside it.
      const Rect track = layout.Of("Canvas/MenuPanel/SoundSlider");
      const Rect left{track.x, track.y, track.width / 2, track.height};
      const Rect right{track.x + track.width / 2, track.y, track.width / 2, track.height};
      EXPECT_EQ(image.Count(left, TextColoured), 0);
      EXPECT_GT(image.Count(right, TextColoured), right.width * right.height / 4);
      EXPECT_GT(image.Count(layout.Of("Canvas/MenuPanel/SoundSlider/State"), TextColoured), 10);
      EXPECT_TRUE(Inside(layout.Of("Canvas/MenuPanel/SoundSlider/State"), whole));
    }
  }
}

TEST_F(WindowScreenshot, TheNewGameQuestionStandsOnItsOwnBoxAtEveryWindowSize) {
  for (const WindowSize& size : WINDOW_SIZES) {
    for (const std::string language : {"en", "ru"}) {
      SCOPED_TRACE(size.Text() + " " + language);
      const Screenshot image = Take("question-" + language, size, {"--frames", "30"},
                                    R"({"is_new_game_launched": 1, "language": ")" + language + "\"}",
                                    R"({"at": 0.2, "click": "NewGameButton"})");
      if (!image.Loaded()) continue;
      const SceneLayout layout("scenes/MainMenu.json", "Canvas", size);
      const Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
      const Rect box = layout.Of("Canvas/NewGameAskPanel/Box");
      EXPECT_TRUE(Inside(box, whole));
      // The question is on the box and nothing of the menu shows through it: only
      // the box's colour and the text's white.
      const Rect question = layout.Of("Canvas/NewGameAskPanel/Question");
      EXPECT_TRUE(Inside(question, box));
      EXPECT_GT(image.Count(question, TextColoured), 50) << "the question is not written";
      EXPECT_EQ(image.Count(question, [](Pixel p) { return !TextOver(p, QUESTION_BOX); }), 0);
      for (const std::string button : {"YesButton", "NoButton"}) {
        SCOPED_TRACE(button);
        const Rect rect = layout.Of("Canvas/NewGameAskPanel/" + button);
        EXPECT_TRUE(Inside(rect, box));
        EXPECT_FALSE(Overlap(rect, question));
        ExpectCentredLabel(image, layout.Of("Canvas/NewGameAskPanel/" + button + "/Label"));
      }
    }
  }
}

TEST_F(WindowScreenshot, TheHudKeepsItsCornersAtEveryWindowSize) {
  const std::string root = "HUD/GameUI/";
  const std::vector<std::string> elements = {"PauseButton", "MapButton", "MoneyText",
                                             "EnergyText",  "HealthBar", "StaminaBar"};
  for (const WindowSize& size : WINDOW_SIZES) {
    SCOPED_TRACE(size.Text());
    const Screenshot image = Take("hud", size, {"--scene", "2", "--seconds", "3"});
    if (!image.Loaded()) continue;
    const SceneLayout layout("templates/HUD/HUD.json", "HUD", size);  // the room's HUD is its copy
    const Rect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (std::size_t i = 0; i < elements.size(); ++i) {
      SCOPED_TRACE(elements[i]);
      const Rect rect = layout.Of(root + elements[i]);
      EXPECT_TRUE(Inside(rect, whole)) << "off the screen";
      for (std::size_t j = i + 1; j < elements.size(); ++j)
        EXPECT_FALSE(Overlap(rect, layout.Of(root + elements[j]))) << "over " << elements[j];
    }
    for (const std::string button : {"PauseButton", "MapButton"}) {
      SCOPED_TRACE(button);
      EXPECT_GT(image.Count(layout.Of(root + button + "/Label"), TextColoured), 20) << "no text on the button";
    }
  }
}
