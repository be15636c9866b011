#include "core/i18n/language.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vexlo {
namespace {

TEST(Language, MapsDeviceLocalesToGameLanguages) {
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
    for (const std::int32_t number : {0, 9, 11, 35, -10})
        EXPECT_EQ(LanguageFromNumber(number), std::nullopt);
}

TEST(Language, ReadsTheDeviceLanguageFromTheEnvironmentLikeGettext) {
    using Environment = std::map<std::string, std::string>;
    const struct {
        Environment environment;
        std::optional<Language> expected;
    } cases[] = {
        {{}, std::nullopt},
        {{{"LANG", "de_DE.UTF-8"}}, Language::German},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, Language::Italian},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "ja_JP"}}, Language::Japanese},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, Language::German},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "nl:fr:de"}}, Language::French},
        {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "nl"}}, Language::Portuguese},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, std::nullopt},
        {{{"LANGUAGE", "fr"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = [&](const char* name) -> const char* {
            auto at = c.environment.find(name);
            return at != c.environment.end() ? at->second.c_str() : nullptr;
        };
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(LanguageFromEnvironment(read), c.expected) << shown;
    }
}

}  // namespace
}  // namespace vexlo
