/*
 * Checks and names the game languages and finds one from a stored number or a locale string.
 * Locales are cut down to a lower-case language code, which is then looked up in one table.
 */
#include "core/i18n/language.hpp"

#include <algorithm>

namespace vexlo {

namespace {

struct LanguageCodes {
    Language language;
    std::string_view name;
    std::array<std::string_view, 3> codes;  // ISO 639-1, then the 639-2 forms
};

// Each row needs three codes, so a language whose two three-letter forms agree repeats the code.
constexpr std::array<LanguageCodes, 7> LANGUAGE_CODES = {{
    {Language::English, "English", {"en", "eng", "eng"}},
    {Language::French, "French", {"fr", "fra", "fre"}},
    {Language::German, "German", {"de", "deu", "ger"}},
    {Language::Italian, "Italian", {"it", "ita", "ita"}},
    {Language::Japanese, "Japanese", {"ja", "jpn", "jpn"}},
    {Language::Portuguese, "Portuguese", {"pt", "por", "por"}},
    {Language::Spanish, "Spanish", {"es", "spa", "spa"}},
}};

}  // namespace

bool IsSupportedLanguage(Language language) {
    return std::find(languagesLoop.begin(), languagesLoop.end(), language) != languagesLoop.end();
}

std::optional<Language> LanguageFromNumber(std::int32_t number) {
    // The enum has a fixed underlying type, so casting any 32-bit number is well defined and the
    // check can follow the cast.
    const auto language = static_cast<Language>(number);
    if (!IsSupportedLanguage(language)) return std::nullopt;
    return language;
}

std::string_view LanguageName(Language language) {
    for (const auto& entry : LANGUAGE_CODES) {
        if (entry.language == language) return entry.name;
    }
    return "unknown";
}

std::optional<Language> LanguageFromLocale(std::string_view locale) {
    // Without a separator the position is npos and the whole string is kept; "pt-BR" gives "pt".
    const std::string_view subtag = locale.substr(0, locale.find_first_of("_-.@"));
    // Turns away "C" with one letter and "POSIX" with five, as well as an empty locale.
    if (subtag.size() < 2 || subtag.size() > 3) return std::nullopt;
    std::string code;
    for (const char c : subtag) {
        if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            code += c;
        } else {
            return std::nullopt;
        }
    }
    for (const auto& entry : LANGUAGE_CODES) {
        if (std::find(entry.codes.begin(), entry.codes.end(), code) != entry.codes.end()) {
            return entry.language;
        }
    }
    return std::nullopt;
}

std::optional<Language> LanguageFromPreferredLocales(std::span<const std::string> locales) {
    // Unsupported entries are passed over: "nl_NL", "fr_CA", "de" gives French.
    for (const auto& locale : locales) {
        if (auto language = LanguageFromLocale(locale)) return language;
    }
    return std::nullopt;
}

}  // namespace vexlo
