/*
 * Checks ToUpperCase on several scripts and on bytes that are not UTF-8.
 */
#include "core/util/upper_case.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// The sign ÷ lies between ö and ø, so shifting that whole range by 0x20 would turn it into ×.
TEST(UpperCase, UpperCasesTheScriptsPlayersTypeNamesIn) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"anonymous 42_x", "ANONYMOUS 42_X"},
        {"zoé çà ñ ü œ ÿ", "ZOÉ ÇÀ Ñ Ü Œ Ÿ"},
        {"łódź ŝ ĳ ı ž", "ŁÓDŹ Ŝ Ĳ I Ž"},
        {"straße", "STRAßE"},
        {"αλέξης ς", "ΑΛΈΞΗΣ Σ"},
        {"ёжик", "ЁЖИК"},
        {"ｖｅｘｌｏ たろう 🐹", "ＶＥＸＬＯ たろう 🐹"},
        {"÷ µ", "÷ µ"},
        {"bad \xC3 byte \xFF end", "BAD \xC3 BYTE \xFF END"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperCase(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vexlo
