/*
 * Checks EscapeUriComponent against expected texts.
 */
#include "core/util/uri_escape.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Escaping works on bytes, so a four-byte emoji becomes four %XX groups, while letters, digits and
// - _ . ~ pass unchanged.
TEST(UriEscapeTest, EncodesEverythingButUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"About Vexlo v0.1.0", "About%20Vexlo%20v0.1.0"},
        {"a&b=c?d#e+f/g", "a%26b%3Dc%3Fd%23e%2Bf%2Fg"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"\xF0\x9F\x90\xBE", "%F0%9F%90%BE"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EscapeUriComponent(in), out) << in;
}

}  // namespace
}  // namespace vexlo
