#include "engine/ui/Localization.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/ContentSource.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace engine {

namespace {

using nlohmann::json;

// Accepts ASCII only, whatever the locale. Braces around a space, punctuation or an accented
// letter are ordinary text.
bool IsTokenName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The phrase entry is {"text": ..., "voice": ...}; a bare string is shorthand for a text with no voice.
bool ReadPhrase(const std::string& key, const json& entry, std::string& text, std::string& voice, std::string& error) {
  if (entry.is_string()) {
    text = entry.get<std::string>();
    return true;
  }
  if (!entry.is_object()) {
    error = "phrase \"" + key + "\" must be a string or an object {\"text\", \"voice\"}, not " + entry.type_name();
    return false;
  }
  // Either member may be absent and then stays empty: an entry with only a voice is a phrase with
  // empty text, which HasText still finds.
  for (const auto& [member, value] : entry.items()) {
    std::string* target = member == "text" ? &text : member == "voice" ? &voice : nullptr;
    if (!target) {
      error = "phrase \"" + key + "\" has an unknown key \"" + member + "\" (expected \"text\" and \"voice\")";
      return false;
    }
    if (!value.is_string()) {
      error = "phrase \"" + key + "\": \"" + member + "\" must be a string, not " + value.type_name();
      return false;
    }
    *target = value.get<std::string>();
  }
  return true;
}

}  // namespace

Localization& Localization::Instance() {
  static Localization instance;
  return instance;
}

// The language goes back without raising onLanguageChanged, and the subscriptions are dropped, so
// a component that is still enabled hears later changes only after subscribing again.
void Localization::Reset() {
  _tables.clear();
  _current = std::string(DEFAULT_LANGUAGE);
  _parameters.clear();
  _reportedMissing.clear();
  onLanguageChanged.Clear();
}

// ---------------------------------------------------------------- loading

int Localization::LoadFolder(const std::filesystem::path& folder) {
  const ContentSource& content = ContentSource::Main();
  std::vector<std::string> names;
  if (!content.List(folder, names)) {
    Log::Error("Localization folder '", content.Locate(folder), "' does not exist; no languages loaded");
    return 0;
  }
  // Whole tables (<code>.json) first, then the parts that add to them (<code>.<part>.json); List sorts.
  std::vector<std::filesystem::path> tables;
  std::vector<std::filesystem::path> parts;
  for (const std::string& name : names) {
    const std::filesystem::path path = folder / name;
    if (path.extension() != ".json") continue;
    (path.stem().has_extension() ? parts : tables).push_back(path);
  }
  int loaded = 0;
  for (const auto& file : tables)
    if (LoadFile(file)) ++loaded;
  for (const auto& file : parts) LoadFile(file);
  if (loaded == 0) Log::Error("Localization folder '", content.Locate(folder), "' holds no usable language table");
  return loaded;
}

bool Localization::LoadFile(const std::filesystem::path& file) {
  std::string contents;
  std::string error;
  if (!ContentSource::Main().Read(file, FileKind::LanguageTable, contents, error)) {
    Log::Error("Localization file '", ContentSource::Main().Locate(file), "' ", error);
    return false;
  }
  const std::filesystem::path stem = file.stem();
  if (stem.has_extension()) return AddPart(stem.stem().string(), contents, file.string());
  return LoadFromString(stem.string(), contents, file.string());
}

bool Localization::LoadFromString(std::string_view code, std::string_view text, std::string_view source) {
  Table table;
  if (!ReadTable(code, text, source, table)) return false;
  const std::string key(code);
  // The new table may hold phrases that were missing before, so this language's warnings start
  // afresh. The slash keeps "en" from also matching the entries of "en-GB".
  std::erase_if(_reportedMissing, [&](const std::string& reported) { return reported.starts_with(key + "/"); });
  // The whole table is replaced, including phrases that parts had added, so those parts must be
  // loaded again afterwards.
  _tables.insert_or_assign(key, std::move(table));
  return true;
}

bool Localization::AddPart(std::string_view code, std::string_view text, std::string_view source) {
  auto table = _tables.find(code);
  if (table == _tables.end()) {
    Log::Error("Localization file '", source, "' adds to language '", code, "', which has no table <", code,
               ".json>; not loaded");
    return false;
  }
  Table part;
  if (!ReadTable(code, text, source, part)) return false;
  // Only the phrases are taken over. A "language" in the part is checked like any other, but the
  // table keeps the name it has.
  for (auto& [name, phrase] : part.phrases) {
    if (table->second.phrases.contains(name)) {
      Log::Error("Localization file '", source, "': phrase \"", name, "\" is already in language '", code,
                 "'; the first one stays");
      continue;
    }
    table->second.phrases.emplace(name, std::move(phrase));
  }
  std::erase_if(_reportedMissing,
                [&](const std::string& reported) { return reported.starts_with(std::string(code) + "/"); });
  return true;
}

// Stops at the first problem with one logged error. After false, `table` may be partly filled and
// must be dropped, as both callers do with their local one.
bool Localization::ReadTable(std::string_view code, std::string_view text, std::string_view source, Table& table) {
  auto refuse = [&](const std::string& what) {
    Log::Error("Localization file '", source, "': ", what, "; language '", code, "' not loaded");
    return false;
  };
  if (code.empty()) return refuse("the file name gives no language code");

  std::string problem;
  const json document = ParseJsonText(text, problem);
  if (document.is_discarded()) return refuse("the text " + problem);
  if (!document.is_object()) return refuse("the top level must be an object {\"language\", \"phrases\"}");

  // Points into `document`, so it is valid only as long as that lives. Phrases are read after the
  // loop because the two keys may come in either order and an unknown one refuses the file.
  const json* phrases = nullptr;
  for (const auto& [key, value] : document.items()) {
    if (key == "language") {
      if (!value.is_string()) return refuse(std::string("\"language\" must be a string, not ") + value.type_name());
      table.name = value.get<std::string>();
    } else if (key == "phrases") {
      if (!value.is_object()) return refuse(std::string("\"phrases\" must be an object, not ") + value.type_name());
      phrases = &value;
    } else {
      return refuse("unknown top-level key \"" + key + "\" (expected \"language\" and \"phrases\")");
    }
  }
  if (!phrases) return refuse("\"phrases\" is missing");

  for (const auto& [key, entry] : phrases->items()) {
    Phrase phrase;
    std::string error;
    if (!ReadPhrase(key, entry, phrase.text, phrase.voice, error)) return refuse(error);
    table.phrases.emplace(key, std::move(phrase));
  }
  // Covers a "language" that is absent as well as one that is an empty string.
  if (table.name.empty()) table.name = std::string(code);
  return true;
}

// ---------------------------------------------------------------- languages

bool Localization::HasLanguage(std::string_view code) const { return _tables.find(code) != _tables.end(); }

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> codes;
  for (const auto& [code, table] : _tables) codes.push_back(code);
  return codes;
}

// An unknown code comes back unchanged, so the result alone does not tell whether the language is
// loaded.
std::string Localization::LanguageName(std::string_view code) const {
  auto found = _tables.find(code);
  return found == _tables.end() ? std::string(code) : found->second.name;
}

std::vector<std::string> Localization::PhraseNames(std::string_view code) const {
  std::vector<std::string> names;
  if (auto found = _tables.find(code); found != _tables.end())
    for (const auto& [name, phrase] : found->second.phrases) names.push_back(name);
  return names;
}

bool Localization::SetCurrentLanguage(std::string_view code) {
  if (!HasLanguage(code)) {
    std::string known;
    for (const auto& [loaded, table] : _tables) known += (known.empty() ? "" : ", ") + loaded;
    Log::Error("Localization: unknown language '", code, "' (loaded: ", known.empty() ? "none" : known,
               "); the language stays '", _current, "'");
    return false;
  }
  const std::string chosen(code);
  // Stored before the switch, so the setting is already written when the listeners run.
  SettingsStore::Main().SetString(std::string(LANGUAGE_KEY), chosen);
  Switch(chosen);
  return true;
}

bool Localization::LoadSavedLanguage() {
  SettingsStore& store = SettingsStore::Main();
  const std::string key(LANGUAGE_KEY);
  // Nothing stored yet, as on a first launch, is normal and gives no warning.
  if (!store.HasKey(key)) return false;
  const std::string saved = store.GetString(key);
  if (!HasLanguage(saved)) {
    Log::Warning("Localization: the saved language '", saved, "' is not loaded; the language stays '", _current, "'");
    return false;
  }
  // True means that the stored language is in use, even when it was current already and no event
  // was raised.
  Switch(saved);
  return true;
}

// Callers check that the code is loaded. `_current` must change before the event, because
// listeners look up their phrases while it runs.
void Localization::Switch(const std::string& code) {
  if (code == _current) return;
  _current = code;
  onLanguageChanged.Invoke();
}

// ---------------------------------------------------------------- phrases

const Localization::Phrase* Localization::FindPhrase(std::string_view phrase) const {
  // There is no fallback to the default language: a phrase that exists only there counts as
  // missing. The returned pointer leads into the table, so it must not be kept across a reload or
  // Reset.
  auto table = _tables.find(_current);
  if (table != _tables.end()) {
    auto found = table->second.phrases.find(phrase);
    if (found != table->second.phrases.end()) return &found->second;
  }
  return nullptr;
}

bool Localization::HasText(std::string_view phrase) const { return FindPhrase(phrase) != nullptr; }

std::string Localization::Text(std::string_view phrase) const { return Text(phrase, {}); }

std::string Localization::Text(std::string_view phrase, const Parameters& parameters) const {
  // An empty name means that no phrase was asked for, so it is not reported as missing.
  if (phrase.empty()) return {};
  const Phrase* found = FindPhrase(phrase);
  if (!found) {
    // insert() reports true only for a pair not yet in the set, which limits the warning to the
    // first lookup. The set is mutable because lookups are const.
    if (_reportedMissing.insert(_current + "/" + std::string(phrase)).second)
      Log::Warning("Localization: no phrase '", phrase, "' in language '", _current, "'; it reads as empty");
    return {};
  }
  return ReplaceTokens(found->text, parameters);
}

// Unlike Text, this gives no warning for a missing phrase.
std::string Localization::VoiceClip(std::string_view phrase) const {
  const Phrase* found = FindPhrase(phrase);
  return found ? found->voice : std::string();
}

// ---------------------------------------------------------------- tokens

void Localization::SetParameter(std::string name, std::string value) {
  _parameters.insert_or_assign(std::move(name), std::move(value));
}

void Localization::ClearParameter(std::string_view name) {
  // Finding first allows a lookup by string_view without building a string; an unknown name
  // changes nothing.
  if (auto found = _parameters.find(name); found != _parameters.end()) _parameters.erase(found);
}

std::string Localization::ReplaceTokens(std::string_view text, const Parameters& parameters) const {
  std::string result;
  result.reserve(text.size());
  std::size_t at = 0;
  // With NAME set to "Ann", "Hi {NAME}!" copies "Hi ", appends "Ann" and goes on at "!". Going
  // byte by byte suits UTF-8, whose multi-byte characters never contain a brace byte.
  while (at < text.size()) {
    if (text[at] == '{') {
      const std::size_t close = text.find('}', at + 1);
      if (close != std::string_view::npos) {
        const std::string_view name = text.substr(at + 1, close - at - 1);
        if (IsTokenName(name)) {
          const std::string* value = nullptr;
          if (auto given = parameters.find(name); given != parameters.end())
            value = &given->second;
          else if (auto global = _parameters.find(name); global != _parameters.end())
            value = &global->second;
          if (value) {
            result += *value;
            at = close + 1;
            continue;
          }
        }
      }
    }
    // Reached for ordinary characters and for a brace that starts no known token. Only that one
    // character is copied, so a token further inside is still found: in "{a {NAME}}" the outer
    // braces stay and NAME is replaced.
    result += text[at++];
  }
  return result;
}

}  // namespace engine
