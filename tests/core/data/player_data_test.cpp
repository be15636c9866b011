/*
 * Pins down the JSON text a PlayerData record turns into and what the reader takes back. The first
 * test holds the writer to literal text; the later ones compare records by writing them again, so
 * they lean on that first test. The reader is then tried with text looser than the writer makes,
 * and with text it must refuse with a message naming the spot.
 */
#include "core/data/player_data.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A list with no entries is still written, and playerSolutions becomes an object of two lists
// rather than one keyed by number. The same text serves as the expected result for reading "{}".
constexpr const char* EMPTY_JSON =
    R"({"levelsCleared":[],"levelsUnlocked":[],"featuredLevelsSeen":[],"levelsCreated":[],)"
    R"("levelsScanned":[],"playerSolutions":{"keys":[],"values":[]},"selectedAppearanceElements":[],)"
    R"("unsentCloudRequests":[]})";

// Gives each field at least one entry, so a dropped or swapped field changes the text. The
// negative numbers, the two-entry lists and the characters + / = check sign, order and that a
// slash is written without a backslash.
PlayerData Sample() {
    PlayerData data;
    data.levelsCleared = {-287724193, 5};
    data.levelsUnlocked = {77};
    data.featuredLevelsSeen = {-1};
    data.levelsCreated = {"QkFTRTY0+/=="};
    data.levelsScanned = {"c2Nhbm5lZA==", "second"};
    // In the expected text this one entry splits into keys [-287724193] and values
    // [{"i":[{"x":0,"z":2,"i":3}]}], the key and its solution sharing index 0.
    data.playerSolutions.dictionary[-287724193] = {{{0, 2, 3}}};
    data.selectedAppearanceElements = {"colors@2", "hats@0"};
    data.unsentCloudRequests = {"U/PLAYER_ID/CP/-5/P"};
    return data;
}

TEST(PlayerDataJson, WritesEveryFieldInOrderWithoutWhiteSpace) {
    EXPECT_EQ(PlayerDataToJson(PlayerData{}), EMPTY_JSON);
    EXPECT_EQ(PlayerDataToJson(Sample()),
              R"({"levelsCleared":[-287724193,5],"levelsUnlocked":[77],"featuredLevelsSeen":[-1],)"
              R"("levelsCreated":["QkFTRTY0+/=="],"levelsScanned":["c2Nhbm5lZA==","second"],)"
              R"("playerSolutions":{"keys":[-287724193],"values":[{"i":[{"x":0,"z":2,"i":3}]}]},)"
              R"("selectedAppearanceElements":["colors@2","hats@0"],)"
              R"("unsentCloudRequests":["U/PLAYER_ID/CP/-5/P"]})");
}

TEST(PlayerDataJson, ReadsBackWhatItWrites) {
    const std::string json = PlayerDataToJson(Sample());
    Result<PlayerData> back = PlayerDataFromJson(json);
    ASSERT_TRUE(back.ok()) << back.error();
    // Comparing text rather than records covers the fields the writer puts out.
    EXPECT_EQ(PlayerDataToJson(back.value()), json);
}

TEST(PlayerDataJson, ReadsMoreThanItWrites) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"empty object", "{}", EMPTY_JSON},
        {"missing keys stay empty", R"({"levelsCleared":[3]})",
         R"({"levelsCleared":[3],"levelsUnlocked":[],"featuredLevelsSeen":[],"levelsCreated":[],)"
         R"("levelsScanned":[],"playerSolutions":{"keys":[],"values":[]},"selectedAppearanceElements":[],)"
         R"("unsentCloudRequests":[]})"},
        {"unknown keys, other order, white space",
         " {\n \"future\": {\"a\": [1, 2]}, \"levelsScanned\" : [\"x\"], \"levelsCleared\": [1] "
         "}\n",
         R"({"levelsCleared":[1],"levelsUnlocked":[],"featuredLevelsSeen":[],"levelsCreated":[],)"
         R"("levelsScanned":["x"],"playerSolutions":{"keys":[],"values":[]},"selectedAppearanceElements":[],)"
         R"("unsentCloudRequests":[]})"},
        {"non-ASCII text", R"({"levelsCreated":["caf\u00e9","日本"]})",
         R"({"levelsCleared":[],"levelsUnlocked":[],"featuredLevelsSeen":[],"levelsCreated":["café","日本"],)"
         R"("levelsScanned":[],"playerSolutions":{"keys":[],"values":[]},"selectedAppearanceElements":[],)"
         R"("unsentCloudRequests":[]})"},
    };
    for (const Case& c : cases) {
        Result<PlayerData> read = PlayerDataFromJson(c.json);
        // Stops the test here, because value() on the next line needs a successful read.
        ASSERT_TRUE(read.ok()) << c.name << ": " << read.error();
        EXPECT_EQ(PlayerDataToJson(read.value()), c.expected) << c.name;
    }
}

TEST(PlayerDataJson, RefusesTextThatIsNotTheRecord) {
    struct Case {
        const char* json;
        const char* error;  // start of the message
    };
    // A key may be missing, but one that is present must have the right type, so null is refused
    // as a list. -2147483649 is one below the smallest 32-bit integer. Indexes in messages count
    // from 0: in [1,"2"] the fault is at [1].
    const Case cases[] = {
        {"", "the text is not JSON"},
        {R"({"levelsCleared":[1,})", "the text is not JSON"},
        {R"({"levelsCleared":[]} trailing)", "the text is not JSON"},
        {"[1,2]", "the text is not a JSON object"},
        {R"("text")", "the text is not a JSON object"},
        {R"({"levelsCleared":"1"})", "levelsCleared is not a list"},
        {R"({"levelsUnlocked":[1,"2"]})", "levelsUnlocked[1] is not a 32-bit integer"},
        {R"({"featuredLevelsSeen":[-2147483649]})",
         "featuredLevelsSeen[0] is not a 32-bit integer"},
        {R"({"levelsCreated":[1]})", "levelsCreated[0] is not a string"},
        {R"({"levelsScanned":null})", "levelsScanned is not a list"},
        {R"({"playerSolutions":[]})", "playerSolutions is not a JSON object"},
        {R"({"playerSolutions":{"keys":[1],"values":[{"i":[{"x":"0"}]}]}})",
         "playerSolutions.values[0].i[0].x is not a 32-bit integer"},
        {R"({"selectedAppearanceElements":[true]})",
         "selectedAppearanceElements[0] is not a string"},
        {R"({"unsentCloudRequests":{}})", "unsentCloudRequests is not a list"},
    };
    for (const Case& c : cases) {
        Result<PlayerData> read = PlayerDataFromJson(c.json);
        ASSERT_FALSE(read.ok()) << c.json;
        // Only the start is compared, so a message may go on with further detail.
        EXPECT_TRUE(read.error().starts_with(c.error)) << c.json << " -> " << read.error();
    }
}

}  // namespace
}  // namespace vexlo
