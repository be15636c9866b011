/*
 * Checks that a picture's file name is built from a cleaned title, the level hash and, from the
 * second copy on, the copy number.
 */
#include "core/level/shared_picture_name.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Runs of spaces become one underscore and non-ASCII letters are dropped, so "Île   été" gives
// "le_t". A title with nothing left becomes "puzzle". The null name marks the overlong title,
// whose cut is checked against MAX_PICTURE_TITLE.
TEST(SharedPictureName, TitlesBecomeSafeFileNames) {
    const struct {
        std::string title;
        std::int32_t hash;
        int copy;
        const char* name;
    } cases[] = {
        {"My puzzle", 1234, 1, "My_puzzle-1234.png"},
        {"My puzzle", -56, 2, "My_puzzle--56-2.png"},
        {"../../.bashrc", 7, 1, "bashrc-7.png"},
        {"a/b\\c:d*e?f", 7, 1, "abcdef-7.png"},
        {std::string("zero\0byte", 9), 7, 1, "zerobyte-7.png"},
        {"Île   été", 7, 1, "le_t-7.png"},
        {"   ", 7, 1, "puzzle-7.png"},
        {"", 7, 1, "puzzle-7.png"},
        {"-rf", 7, 1, "-rf-7.png"},
        {std::string(100, 'x'), 7, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string name = SharedPictureFileName(c.title, c.hash, c.copy);
        if (c.name != nullptr) {
            EXPECT_EQ(name, c.name);
        } else {
            EXPECT_EQ(name, std::string(MAX_PICTURE_TITLE, 'x') + "-7.png");
        }
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_NE(name.front(), '.');
    }
}

}  // namespace
}  // namespace vexlo
