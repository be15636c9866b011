/*
 * Pins down how player solutions, held live as a map from a 32-bit key to a list of instruction
 * locations, are written to JSON and read back. In JSON the map becomes two parallel lists, keys
 * and values, matched by position. Reading returns a Result that holds either the rebuilt map or
 * an error text. Absent parts are read as empty or zero, while a part of the wrong type fails the
 * read with the path that leads to it.
 */
#include "core/level/player_solutions_dictionary.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using InstructionLocation = PlayerSolutionSaver::InstructionLocation;
using PlayerSolution = PlayerSolutionSaver::PlayerSolution;

Result<PlayerSolutionsDictionary> Parse(std::string_view text) {
    // The second argument is the root of the paths in error texts, so the expected messages below
    // begin with it. The text must be well-formed JSON, since the parser throws on bad syntax
    // instead of giving a Result.
    return PlayerSolutionsFromJson(nlohmann::json::parse(text), "playerSolutions");
}

TEST(PlayerSolutionsDictionary, WritesTheTwoListForm) {
    PlayerSolutionsDictionary solutions = PlayerSolutionsDictionary::New();
    EXPECT_EQ(PlayerSolutionsToJson(solutions).dump(), R"({"keys":[],"values":[]})");

    // The braces nest as solution, list, location, and a location is given in the order x, z, i:
    // {0, 2, 3} is written as x 0, z 2, i 3.
    solutions.dictionary[-287724193] = PlayerSolution{{{0, 2, 3}}};
    EXPECT_EQ(PlayerSolutionsToJson(solutions).dump(),
              R"({"keys":[-287724193],"values":[{"i":[{"x":0,"z":2,"i":3}]}]})");
    EXPECT_TRUE(solutions.keys.empty()) << "the live dictionary keeps no laid-out copy";

    solutions.dictionary[7] = PlayerSolution{};
    solutions.dictionary[-1] = PlayerSolution{{{-3, 4, 5}, {1, 1, 6}}};
    const std::string json = PlayerSolutionsToJson(solutions).dump();
    Result<PlayerSolutionsDictionary> back = Parse(json);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().dictionary.size(), 3u);
    EXPECT_EQ(back.value().dictionary.at(-1).i,
              (std::vector<InstructionLocation>{{-3, 4, 5}, {1, 1, 6}}));
    EXPECT_TRUE(back.value().dictionary.at(7).i.empty());
    EXPECT_TRUE(back.value().keys.empty() && back.value().values.empty())
        << "lists are dropped after reading";
}

TEST(PlayerSolutionsDictionary, ReadsLeniently) {
    struct Case {
        const char* name;
        const char* json;
        std::map<std::int32_t, std::vector<InstructionLocation>> expected;
    };
    // Pairs are formed only as far as the shorter list reaches: keys [1,2] with one value give
    // just key 1. Pairs are stored in list order, so for keys [5,5] the second value replaces the
    // first. Numbers left out of a location become 0, which turns {"z":4} into {0, 4, 0}.
    const Case cases[] = {
        {"later duplicate key wins",
         R"({"keys":[5,5],"values":[{"i":[{"x":1,"z":1,"i":1}]},{"i":[{"x":2,"z":2,"i":2}]}]})",
         {{5, {{2, 2, 2}}}}},
        {"missing lists", R"({})", {}},
        {"missing parts of an entry",
         R"({"keys":[9],"values":[{"i":[{"z":4}]}]})",
         {{9, {{0, 4, 0}}}}},
        {"missing list of a value", R"({"keys":[9],"values":[{}]})", {{9, {}}}},
        {"unknown keys ignored",
         R"({"keys":[1],"values":[{"i":[{"x":1,"y":9,"z":2,"i":3}],"n":1}],"extra":true})",
         {{1, {{1, 2, 3}}}}},
        {"more keys than values", R"({"keys":[1,2],"values":[{"i":[]}]})", {{1, {}}}},
        {"more values than keys", R"({"keys":[],"values":[{"i":[]}]})", {}},
    };
    for (const Case& c : cases) {
        Result<PlayerSolutionsDictionary> read = Parse(c.json);
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error();
        std::map<std::int32_t, std::vector<InstructionLocation>> got;
        for (const auto& [key, solution] : read.value().dictionary) got[key] = solution.i;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(PlayerSolutionsDictionary, WrongTypesAreErrorsThatSayWhere) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Several cases have values but no keys, so nothing could be paired, yet the read must still
    // fail: entries are checked even when they would be dropped. A null x is an error although a
    // missing x is 0, and 2147483648 is one above INT32_MAX.
    const Case cases[] = {
        {R"([])", "playerSolutions is not a JSON object"},
        {R"({"keys":{}})", "playerSolutions.keys is not a list"},
        {R"({"keys":["5"]})", "playerSolutions.keys[0] is not a 32-bit integer"},
        {R"({"keys":[2147483648]})", "playerSolutions.keys[0] is not a 32-bit integer"},
        {R"({"keys":[1.5]})", "playerSolutions.keys[0] is not a 32-bit integer"},
        {R"({"values":[3]})", "playerSolutions.values[0] is not a JSON object"},
        {R"({"values":[{"i":{}}]})", "playerSolutions.values[0].i is not a list"},
        {R"({"values":[{"i":[{"x":null}]}]})",
         "playerSolutions.values[0].i[0].x is not a 32-bit integer"},
        {R"({"values":[{"i":[]},{"i":[{"x":0,"z":true}]}]})",
         "playerSolutions.values[1].i[0].z is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        Result<PlayerSolutionsDictionary> read = Parse(c.json);
        ASSERT_FALSE(read.ok()) << c.json;
        EXPECT_EQ(read.error(), c.where) << c.json;
    }
}

TEST(PlayerSolutionsDictionary, ExtremeValuesRoundTrip) {
    PlayerSolutionsDictionary solutions;
    solutions.dictionary[INT32_MIN] = PlayerSolution{{{INT32_MIN, INT32_MAX, 6}}};
    solutions.dictionary[INT32_MAX] = PlayerSolution{{{-1, 0, 1}}};
    Result<PlayerSolutionsDictionary> back = Parse(PlayerSolutionsToJson(solutions).dump());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().dictionary.at(INT32_MIN).i, solutions.dictionary.at(INT32_MIN).i);
    EXPECT_EQ(back.value().dictionary.at(INT32_MAX).i, solutions.dictionary.at(INT32_MAX).i);
}

}  // namespace
}  // namespace vexlo
