#include "core/i18n/language.hpp"

#include <algorithm>
#include <string>

namespace vexlo {

namespace {

struct LanguageCodes {
    Language language;
    std::string_view name;
    std::array<std::string_view, 3> codes;  // ISO 639-1, then the 639-2 forms
};

constexpr std::array<LanguageCodes, 7> LANGUAGE_CODES = {{
    {Language::English, "English", {"en", "eng", "eng"}},
    {Language::French, "French", {"fr", "fra", "fre"}},
    {Language::German, "German", {"de", "deu", "ger"}},
    {Language::Italian, "Italian", {"it", "ita", "ita"}},
    {Language::Japanese, "Japanese", {"ja", "jpn", "jpn"}},
    {Language::Portuguese, "Portuguese", {"pt", "por", "por"}},
    {Language::Spanish, "Spanish", {"es", "spa", "spa"}},
}};

bool IsPosixDefaultLocale(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

}  // namespace

bool IsSupportedLanguage(Language language) {
    return std::find(languagesLoop.begin(), languagesLoop.end(), language) != languagesLoop.end();
}

std::optional<Language> LanguageFromNumber(std::int32_t number) {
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
    const std::string_view subtag = locale.substr(0, locale.find_first_of("_-.@"));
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

std::optional<Language> LanguageFromEnvironment(
    const std::function<const char*(const char*)>& getVariable) {
    auto read = [&](const char* name) -> std::string_view {
        const char* value = getVariable(name);
        return value != nullptr ? std::string_view(value) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = read(name);
        if (!locale.empty()) break;
    }
    if (!locale.empty() && !IsPosixDefaultLocale(locale)) {
        std::string_view list = read("LANGUAGE");
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (auto language = LanguageFromLocale(list.substr(0, colon))) return language;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return LanguageFromLocale(locale);
}

}  // namespace vexlo
