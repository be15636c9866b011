/*
 * Checks the routes by which outside data becomes a Language: a device locale string, a stored
 * number and an ordered list of preferred locales. What the game does not speak comes back as
 * nullopt.
 */
#include "core/i18n/language.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

TEST(Language, MapsDeviceLocalesToGameLanguages) {
    // The language code alone decides, in two or three letters and either case; a region, encoding
    // or "@" modifier after it is ignored, so "IT_it" is Italian. "english" must not match through
    // its first two letters.
    const struct {
        const char* locale;
        std::optional<Language> expected;
    } cases[] = {
        {"de_DE", Language::German},
        {"ja", Language::Japanese},
        {"pt-BR", Language::Portuguese},
        {"fr-CA", Language::French},
        {"nl", std::nullopt},
        {"nl_BE.UTF-8", std::nullopt},
        {"en_US.UTF-8", Language::English},
        {"es_ES@euro", Language::Spanish},
        {"IT_it", Language::Italian},
        {"deu", Language::German},
        {"jpn_JP", Language::Japanese},
        {"fre", Language::French},
        {"zh_CN", std::nullopt},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"", std::nullopt},
        {"e", std::nullopt},
        {"english", std::nullopt},
        {"1de", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(Language, NumbersOutsideTheSevenAreNotGameLanguages) {
    EXPECT_EQ(LanguageFromNumber(22), Language::Japanese);
    EXPECT_EQ(LanguageFromNumber(34), Language::Spanish);
    // 11 lies between English (10) and French (14), so a mere range check would wrongly accept it.
    for (const std::int32_t number : {0, 9, 11, 35, -10})
        EXPECT_EQ(LanguageFromNumber(number), std::nullopt);
}

TEST(Language, TakesTheFirstPreferredLocaleTheGameSpeaks) {
    using Locales = std::vector<std::string>;
    // Order matters and unknown locales are skipped: {"nl_NL", "nl", "pt_BR"} passes over two
    // entries and gives Portuguese.
    const struct {
        Locales locales;
        std::optional<Language> expected;
    } cases[] = {
        {{}, std::nullopt},
        {{"nl_NL"}, std::nullopt},
        {{"de_DE", "fr"}, Language::German},
        {{"nl_NL", "nl", "pt_BR"}, Language::Portuguese},
        {{"C", "ja"}, Language::Japanese},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromPreferredLocales(c.locales), c.expected) << c.locales.size();
    }
}

}  // namespace
}  // namespace vexlo
