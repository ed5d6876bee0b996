// Every spoken line has a voice in every language, each clip named once, so that
// the build's voice tool makes one clip per line and language.
#include <map>
#include <set>

#include "tests/game/GameFixture.h"

namespace {

using VoiceTablesTest = GameFixture;

TEST_F(VoiceTablesTest, EveryVoicedPhraseHasADistinctVoiceInEveryLanguage) {
  engine::Localization& localization = engine::Localization::Instance();
  const std::vector<std::string> languages = localization.Languages();
  ASSERT_GE(languages.size(), 2u);
  std::map<std::string, std::map<std::string, std::string>> voices;  // phrase -> language -> clip
  for (const std::string& language : languages) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const std::string& phrase : localization.PhraseNames(language))
      if (std::string clip = localization.VoiceClip(phrase); !clip.empty()) voices[phrase][language] = clip;
  }
  EXPECT_FALSE(voices.empty());
  std::set<std::string> clips;
  for (const auto& [phrase, byLanguage] : voices) {
    for (const std::string& language : languages) {
      auto found = byLanguage.find(language);
      if (found == byLanguage.end()) {
        ADD_FAILURE() << "phrase '" << phrase << "' has no voice in '" << language << "'";
        continue;
      }
      EXPECT_TRUE(clips.insert(found->second).second) << "voice clip '" << found->second << "' is named twice";
    }
  }
}

}  // namespace
