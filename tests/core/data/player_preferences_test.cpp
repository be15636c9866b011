/*
 * Runs PlayerPreferences over an in-memory store and looks at both sides of it. Setters are called
 * on the wrapper and checked by reading the raw keys; getters are checked by planting raw values
 * in the store. The store's flushCount shows which calls flush: the ordinary setters do so once
 * each, the tutorial marks do not.
 */
#include "core/data/player_preferences.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vexlo {
namespace {

// GoogleTest builds a new fixture for each test, so values and flush counts do not carry over from
// one test to the next.
class PlayerPreferencesTest : public ::testing::Test {
protected:
    // Must stay declared before preferences, which is handed this store while the members are
    // built in order of declaration.
    MemoryPreferenceStore store;
    // The path given here is what GetInternalDataPath returns until another one is set.
    PlayerPreferences preferences{store, "/persistent"};
};

TEST_F(PlayerPreferencesTest, FreshInstallReadsTheDefaults) {
    EXPECT_TRUE(preferences.IsSoundEnabled());
    EXPECT_EQ(preferences.GetCurrentCampaignPage(), 0);
    EXPECT_EQ(preferences.GetCurrentCreatedLevelsPage(), 0);
    EXPECT_EQ(preferences.GetCurrentScannedLevelsPage(), 0);
    EXPECT_EQ(preferences.GetCurrentFeaturedLevelsPage(), 0);
    EXPECT_FALSE(preferences.IsBatterySavingModeOn());
    EXPECT_FALSE(preferences.IsColorBlindModeOn());
    EXPECT_EQ(preferences.GetAuthorName(), "");
    EXPECT_FALSE(preferences.IsTutorialDone(0));
    EXPECT_FALSE(preferences.IsTutorialDone(-287724193));
    EXPECT_EQ(preferences.GetInternalDataPath(), "/persistent");
}

TEST_F(PlayerPreferencesTest, EachSetterWritesItsKeyAndFlushesOnce) {
    struct Case {
        const char* key;
        std::function<void(PlayerPreferences&)> set;
        std::int32_t expected;
    };
    // Sound is stored the other way round: enabling it writes 0 to SOUND_DISABLED and disabling it
    // writes 1. The two-way settings are each set both ways in turn, so the second case has to
    // overwrite the first one's value.
    const Case cases[] = {
        {"SOUND_DISABLED", [](PlayerPreferences& p) { p.SetSoundEnabled(false); }, 1},
        {"SOUND_DISABLED", [](PlayerPreferences& p) { p.SetSoundEnabled(true); }, 0},
        {"SELECTED_LEVELS_GROUP", [](PlayerPreferences& p) { p.SetCurrentCampaignPage(7); }, 7},
        {"CREATED_LEVELS_PAGE", [](PlayerPreferences& p) { p.SetCurrentCreatedLevelsPage(3); }, 3},
        {"SCANNED_LEVELS_PAGE", [](PlayerPreferences& p) { p.SetCurrentScannedLevelsPage(2); }, 2},
        {"FEATURED_LEVELS_PAGE", [](PlayerPreferences& p) { p.SetCurrentFeaturedLevelsPage(9); },
         9},
        {"BATTERY_SAVING_MODE_ON", [](PlayerPreferences& p) { p.SetBatterySavingMode(true); }, 1},
        {"BATTERY_SAVING_MODE_ON", [](PlayerPreferences& p) { p.SetBatterySavingMode(false); }, 0},
        {"COLORBLIND_MODE_ON", [](PlayerPreferences& p) { p.SetColorBlindMode(true); }, 1},
        {"COLORBLIND_MODE_ON", [](PlayerPreferences& p) { p.SetColorBlindMode(false); }, 0},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, because the store and its count are shared by the whole table.
        const int flushesBefore = store.flushCount;
        c.set(preferences);
        // No case expects -1, so a setter that wrote nothing under this key cannot pass for one
        // that wrote 0.
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected) << c.key;
        EXPECT_EQ(store.flushCount, flushesBefore + 1) << c.key;
    }

    preferences.SetAuthorName("Bramwit");
    preferences.SetInternalDataPath("/data/vexlo");
    EXPECT_EQ(store.GetString("AUTHOR_NAME"), "Bramwit");
    EXPECT_EQ(store.GetString("INTERNAL_DATAPATH"), "/data/vexlo");
    // Ten cases and the two text setters above, one flush each, make 12.
    EXPECT_EQ(store.flushCount, static_cast<int>(std::size(cases)) + 2);
    EXPECT_EQ(preferences.GetAuthorName(), "Bramwit");
    EXPECT_EQ(preferences.GetInternalDataPath(), "/data/vexlo");
}

TEST_F(PlayerPreferencesTest, SwitchesAreOnOnlyWhenExactlyOne) {
    struct Case {
        const char* key;
        std::int32_t stored;
        std::function<bool(const PlayerPreferences&)> read;
        bool expected;
    };
    const auto battery = [](const PlayerPreferences& p) { return p.IsBatterySavingModeOn(); };
    const auto colorBlind = [](const PlayerPreferences& p) { return p.IsColorBlindModeOn(); };
    const auto sound = [](const PlayerPreferences& p) { return p.IsSoundEnabled(); };
    // The two modes are on at 1 alone, so 2 and -1 read as off. Sound is tested against its
    // inverted key: 0 is on, while 1 and 2 are both off.
    const Case cases[] = {
        {"BATTERY_SAVING_MODE_ON", 1, battery, true},
        {"BATTERY_SAVING_MODE_ON", 2, battery, false},
        {"BATTERY_SAVING_MODE_ON", -1, battery, false},
        {"COLORBLIND_MODE_ON", 1, colorBlind, true},
        {"COLORBLIND_MODE_ON", 2, colorBlind, false},
        {"SOUND_DISABLED", 0, sound, true},
        {"SOUND_DISABLED", 1, sound, false},
        {"SOUND_DISABLED", 2, sound, false},
    };
    for (const Case& c : cases) {
        // Written straight to the store, since the setters put only 0 or 1 there and could not
        // produce 2 or -1.
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(preferences), c.expected) << c.key << " = " << c.stored;
    }
}

// The key is TUTO_ followed by the number in signed decimal, so -123 and 123 are separate
// tutorials.
TEST_F(PlayerPreferencesTest, TutorialMarksUseTheSignedHashCodeAndAreNotFlushed) {
    EXPECT_EQ(PlayerPreferences::TutorialKey(-123), "TUTO_-123");
    EXPECT_EQ(PlayerPreferences::TutorialKey(0), "TUTO_0");
    EXPECT_EQ(PlayerPreferences::TutorialKey(2147483647), "TUTO_2147483647");

    preferences.SetTutorialDone(-123);
    EXPECT_EQ(store.GetInt("TUTO_-123"), 1);
    // Unlike the other setters, marking a tutorial leaves the flush to someone else.
    EXPECT_EQ(store.flushCount, 0);
    EXPECT_TRUE(preferences.IsTutorialDone(-123));
    EXPECT_FALSE(preferences.IsTutorialDone(123));

    store.SetInt("TUTO_55", 0);  // presence alone marks the tutorial done
    EXPECT_TRUE(preferences.IsTutorialDone(55));
}

}  // namespace
}  // namespace vexlo
