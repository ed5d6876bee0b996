// The game's texts and voice clips in every language: one table per language
// (content/localization/<code>.json), the current language, {NAME} tokens.
// Relies on the settings store to remember the chosen language across launches.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Localization {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view DEFAULT_LANGUAGE = "en";
  static constexpr std::string_view LANGUAGE_KEY = "language";  // settings store key of the chosen code

  // One for the whole process; tests start from Reset().
  static Localization& Instance();
  // Forgets every table, global parameter and listener; the current language is the
  // default again.
  void Reset();

  // Loads every <code>.json of the folder, then every <code>.<part>.json, whose phrases
  // add to that language (so each part of the game keeps its lines in a file of its
  // own); returns how many languages loaded. A file that does not fit is refused with
  // an error naming it, and the others still load; a phrase a part repeats keeps its
  // first text, with an error.
  int LoadFolder(const std::filesystem::path& folder);
  // "<code>.json" replaces that language's table; "<code>.<part>.json" adds to it.
  bool LoadFile(const std::filesystem::path& file);
  // The same from text in memory; `source` names it in errors.
  bool LoadFromString(std::string_view code, std::string_view json, std::string_view source);

  bool HasLanguage(std::string_view code) const;
  std::vector<std::string> Languages() const;  // codes, sorted
  // The table's own name for its language ("Русский"), or the code when it gives none.
  std::string LanguageName(std::string_view code) const;
  // Every phrase name of a language, sorted (empty for an unknown code).
  std::vector<std::string> PhraseNames(std::string_view code) const;

  const std::string& CurrentLanguage() const { return _current; }
  // Stores the code under LANGUAGE_KEY (also when it is already current, so a wiped
  // store learns it again) and raises onLanguageChanged when the language changed.
  // An unknown code is refused with an error and nothing changes.
  bool SetCurrentLanguage(std::string_view code);
  // At start-up: switches to the stored language when there is one that is loaded;
  // otherwise the current language stays (with a warning for an unknown stored code).
  bool LoadSavedLanguage();

  // Phrases missing from the current language read as empty (with a warning once per
  // phrase and language); HasText tells them apart from phrases that are empty on purpose.
  bool HasText(std::string_view phrase) const;
  // Tokens are filled from the global parameters.
  std::string Text(std::string_view phrase) const;
  // Tokens are filled from `parameters` first, then from the global ones.
  std::string Text(std::string_view phrase, const Parameters& parameters) const;
  // The clip name for the phrase, or empty when it has none.
  std::string VoiceClip(std::string_view phrase) const;

  // Global parameters for every Text() call ("PLAYER_NAME" -> the profile name). Texts
  // already shown keep their words until they refresh.
  void SetParameter(std::string name, std::string value);
  void ClearParameter(std::string_view name);
  // Replaces each {NAME} (letters, digits, underscores) that has a value; a token with
  // no value stays as written so that it shows up in testing. One pass: values are not
  // searched for tokens again.
  std::string ReplaceTokens(std::string_view text, const Parameters& parameters) const;

  // Raised after the current language changed.
  Event<> onLanguageChanged;

 private:
  struct Phrase {
    std::string text;
    std::string voice;
  };
  struct Table {
    std::string name;
    std::map<std::string, Phrase, std::less<>> phrases;
  };

  bool ReadTable(std::string_view code, std::string_view text, std::string_view source, Table& table);
  bool AddPart(std::string_view code, std::string_view text, std::string_view source);
  const Phrase* FindPhrase(std::string_view phrase) const;
  void Switch(const std::string& code);

  std::map<std::string, Table, std::less<>> _tables;
  std::string _current{DEFAULT_LANGUAGE};
  Parameters _parameters;
  mutable std::set<std::string, std::less<>> _reportedMissing;  // "code/phrase"
};

}  // namespace engine
