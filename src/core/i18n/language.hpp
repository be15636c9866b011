// The seven game languages, numbered as the platform numbers device languages (the number is what
// the preferences store), and the mapping from a device locale to one of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vexlo {

// A stored language number outside the seven is kept as it is, so this enum may hold any value.
enum class Language : std::int32_t {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Portuguese = 28,
    Spanish = 34,
};

// The order of the language button.
inline constexpr std::array<Language, 7> languagesLoop = {
    Language::English,    Language::French,  Language::German,   Language::Spanish,
    Language::Portuguese, Language::Italian, Language::Japanese,
};

bool IsSupportedLanguage(Language language);
// The language with this platform number, or nothing when it is not one of the seven.
std::optional<Language> LanguageFromNumber(std::int32_t number);
// The language's name in English ("French"), for tools and messages.
std::string_view LanguageName(Language language);

// Maps a locale such as "de_DE", "pt-BR", "ja_JP.UTF-8", "fr_CA@euro" or "ja" (two- or three-letter
// language codes, any case) to its language; nothing for "C", "POSIX" or a language outside the
// seven.
std::optional<Language> LanguageFromLocale(std::string_view locale);

// The device language: the first of the user's preferred locales, most preferred first, that
// is one of the seven; nothing when none is.
std::optional<Language> LanguageFromPreferredLocales(std::span<const std::string> locales);

}  // namespace vexlo
