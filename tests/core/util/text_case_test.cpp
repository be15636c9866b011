/*
 * Compares ToUpperText with expected texts, including letters and bytes it must leave alone.
 */
#include "core/util/text_case.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(TextCaseTest, UpperCasesTheLatinLettersOfTheGameLanguages) {
    const std::pair<std::string, std::string> cases[] = {
        {"level 12", "LEVEL 12"},
        {"élodie à l'œuvre", "ÉLODIE À L'ŒUVRE"},
        {"straße", "STRAßE"},  // no single upper-case letter: kept
        {"ÿ ı ĺ ž", "Ÿ I Ĺ Ž"},
        {"ねこ Bramwit", "ねこ BRAMWIT"},  // other scripts kept
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ToUpperText(in), out) << in;
}

// 0xC3 opens a two-byte sequence that 'b' does not continue, and 0xFF never occurs in UTF-8. Both
// stay, and 'b' is still upper-cased.
TEST(TextCaseTest, KeepsBytesThatAreNotUtf8) {
    const std::string broken =
        "a\xC3"
        "b\xFF";
    EXPECT_EQ(ToUpperText(broken),
              "A\xC3"
              "B\xFF");
}

}  // namespace
}  // namespace vexlo
