// A speech panel with both speakers' texts and typewriters, a speech manager, and
// language tables of its own with a voice clip on disk for one line.
#pragma once

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "game/speech/SpeechManager.h"
#include "tests/game/GameFixture.h"

// A 16-bit mono WAV of `seconds` of a quiet tone.
inline void WriteTestWav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 22050;
  // Every sample holds the same level. One second gives 22050 samples, or 44100 bytes of data, and
  // both size fields of the header are derived from that byte count.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate), 1000);
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own tag and size field, the first 8 bytes of a 44-byte header, so
  // it is 36 more than the data: 44136 for one second.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second, bytes
  // per frame and bits per sample. The two factors of 2 follow from 16-bit mono and must change
  // together with it.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SpeechFixture : public GameFixture {
 protected:
  SpeechFixture() {
    engine::Localization& localization = engine::Localization::Instance();
    // The phrases cover the voice cases of the tests: voice_hello names the clip written below,
    // voice_lost names one that has no file, and voice_none names no clip. line_two is a bare
    // string with no voice of its own.
    localization.LoadFromString("en", R"({"phrases": {
        "line_hello": {"text": "Hello, {PLAYER_NAME}", "voice": "voice_hello"},
        "voice_hello": {"text": "", "voice": "hello_en"},
        "voice_lost": {"text": "", "voice": "lost_en"},
        "voice_none": {"text": "", "voice": ""},
        "line_two": "Second line"}})",
                                "test");
    localization.SetParameter("PLAYER_NAME", "Ann");
    // clips already has its value, although it is declared at the end of the class, since member
    // initializers run before the constructor's body.
    std::filesystem::create_directories(clips);
    WriteTestWav(clips / "hello_en.wav", 1);
    engine::AudioClipLibrary::Main().SetFolder(clips);

    panel = &world.CreateObject("SpeechPanel");
    me = MakeLine("Me");
    rilo = MakeLine("Rilo");
    voice = world.CreateObject("Voice").AddComponent<engine::AudioSource>();
    voice->playOnAwake = false;
    engine::SceneObject& body = world.CreateObject("RiloBody");
    // Switched off while the parameters are filled in, so that the animator is activated with
    // isTalking already in its list.
    body.SetActive(false);
    riloAnimator = body.AddComponent<engine::Animator>();
    riloAnimator->controller.parameters = {{"isTalking", engine::AnimatorParameterType::Bool},
                                           {"wave", engine::AnimatorParameterType::Trigger}};
    body.SetActive(true);
    engine::SceneObject& holder = world.CreateObject("Speech");

    holder.SetActive(false);  // the fields are set before its creation step, as content does
    manager = holder.AddComponent<SpeechManager>();
    Set("_speechTextMe", engine::Value("SpeechPanel/Me"));
    Set("_speechTextRilo", engine::Value("SpeechPanel/Rilo"));
    Set("_typewriterMe", engine::Value("SpeechPanel/Me"));
    Set("_typewriterRilo", engine::Value("SpeechPanel/Rilo"));
    Set("_audioSource", engine::Value("Voice"));
    Set("speechPanel", engine::Value("SpeechPanel"));
    Set("riloAnimator", engine::Value("RiloBody"));
    holder.SetActive(true);
    // Closed last, because the paths set above lie under the panel and the world's search finds
    // active objects only. The tests then start from a closed panel.
    panel->SetActive(false);
  }
  ~SpeechFixture() override {
    // The clip library is shared beyond this fixture, so it lets go of the folder before the
    // folder is deleted.
    engine::AudioClipLibrary::Main().SetFolder({});
    std::filesystem::remove_all(clips);
  }

  engine::Text* MakeLine(const char* name) {
    engine::SceneObject& line = world.CreateObject(name, panel);
    engine::Text* text = line.AddComponent<engine::Text>();
    // At 100 letters a second the 11 letters of "Second line" take about 0.11 s, so a test that
    // waits half a second sees the whole text.
    line.AddComponent<engine::Typewriter>()->lettersPerSecond = 100;
    return text;
  }
  engine::Typewriter* Writer(engine::Text* text) { return text->Object().GetComponent<engine::Typewriter>(); }

  // Dereferences manager, so the constructor may call it only after the component has been added.
  void Set(const char* field, const engine::Value& value) { Set(*manager, field, value); }
  // Sets a field as a content file would, paths resolved in this world.
  void Set(engine::Component& target, const char* field, const engine::Value& value) {
    class Paths : public engine::ResolvingContext {
     public:
      explicit Paths(engine::World& w) : _world(w) {}
      engine::SceneObject* FindObject(std::string_view path) override { return _world.Find(path); }

     private:
      engine::World& _world;
    } paths(world);
    std::string error;
    const engine::FieldInfo* info = target.Class()->FindField(field);
    // A failed ASSERT returns from this function only; the caller goes on with the field
    // unchanged.
    ASSERT_NE(info, nullptr) << field;
    ASSERT_TRUE(info->read(target, value, paths, error)) << field << ": " << error;
  }

  static SpeechInfo Line(std::string speaker, std::string phrase, float duration, float hideDuration = 0,
                         std::string voiceName = "") {
    SpeechInfo line;
    line.SpeakerName = std::move(speaker);
    line.SpeechText = std::move(phrase);
    line.duration = duration;
    line.hideDuration = hideDuration;
    line.voiceName = std::move(voiceName);
    return line;
  }

  // The object's address in the name keeps this folder apart from that of another fixture alive in
  // the same process.
  std::filesystem::path clips = std::filesystem::temp_directory_path() /
                                ("rilo_speech_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  engine::SceneObject* panel = nullptr;
  engine::Text* me = nullptr;
  engine::Text* rilo = nullptr;
  engine::AudioSource* voice = nullptr;
  engine::Animator* riloAnimator = nullptr;
  SpeechManager* manager = nullptr;
};
