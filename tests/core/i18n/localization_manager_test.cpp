/*
 * Exercises how a manager picks its language at construction, changes it on a toggle, and serves
 * texts, fonts and line spacing for it. The preference store carries state from one manager to the
 * next, so tests simulate a restart or an earlier session by filling or reusing one store. A
 * toggle writes the new language to the store, plays the sound callback and notifies subscribers.
 * RefreshText then turns a widget's settings and the manager's current language into the values
 * that widget should show.
 */
#include "core/i18n/localization_manager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/i18n/localized_ui_text.hpp"

namespace vexlo {
namespace {

constexpr auto LANGUAGE_KEY = LocalizationManager::LANGUAGE_KEY;
constexpr auto FORCED_ONCE = LocalizationManager::LANGUAGE_KEY_FORCED_ONCE;
constexpr std::int32_t DUTCH = 9;  // a device language the game does not have

// Keeps an absent key apart from a stored value, so the tests can assert that nothing was written
// at all.
std::optional<std::int32_t> Stored(const PreferenceStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}

TEST(LocalizationManagerStart, ChoosesTheLanguageFromThePreferencesAndTheDevice) {
    // A device language that differs from the stored one wins a single time: 14 (French) with a
    // Spanish device becomes 34, and the forced-once flag is set. With that flag already there, 14
    // stays. With nothing stored, the device language or English is used without writing anything,
    // and a device language the game lacks never displaces a stored one.
    const struct {
        const char* name;
        std::optional<std::int32_t> stored;
        bool forcedOnce;
        std::optional<Language> device;
        Language expected;
        std::optional<std::int32_t> expectedStored;
        bool expectedForcedOnce;
    } cases[] = {
        {"first start on a German device",
         {},
         false,
         Language::German,
         Language::German,
         {},
         false},
        {"first start on a Dutch device", {}, false, std::nullopt, Language::English, {}, false},
        {"French stored, Spanish device, not forced yet", 14, false, Language::Spanish,
         Language::Spanish, 34, true},
        {"French stored, Spanish device, forced before", 14, true, Language::Spanish,
         Language::French, 14, true},
        {"English stored on an English device", 10, false, Language::English, Language::English, 10,
         false},
        {"French stored on a Dutch device", 14, false, std::nullopt, Language::French, 14, false},
        {"unknown number stored, forced before", DUTCH, true, Language::German,
         static_cast<Language>(DUTCH), DUTCH, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        // The preferences must be in place before the manager is built, since its constructor
        // reads them.
        if (c.stored) store.SetInt(LANGUAGE_KEY, *c.stored);
        if (c.forcedOnce) store.SetInt(FORCED_ONCE, 1);
        const LocalizationManager manager(store, c.device);
        EXPECT_EQ(manager.gameLanguage(), c.expected);
        EXPECT_EQ(Stored(store, LANGUAGE_KEY), c.expectedStored);
        EXPECT_EQ(Stored(store, FORCED_ONCE),
                  c.expectedForcedOnce ? std::optional(1) : std::nullopt);
    }
}

TEST(LocalizationManagerStart, APlayersChoiceMadeAfterTheDeviceWonOnceStays) {
    MemoryPreferenceStore store;
    store.SetInt(LANGUAGE_KEY, static_cast<std::int32_t>(Language::French));
    {
        // French is stored and the flag is absent, so the Spanish device wins here and the flag
        // gets set. The inner scope ends this manager before the restart.
        LocalizationManager manager(store, Language::Spanish);
        ASSERT_EQ(manager.gameLanguage(), Language::Spanish);
        // The forced choice is flushed during construction; no toggle has happened yet.
        EXPECT_GE(store.flushCount, 1);
        // Spanish, Portuguese, Italian, Japanese, English, French.
        for (int press = 0; press < 5; ++press) manager.ToggleLanguage();
        ASSERT_EQ(manager.gameLanguage(), Language::French);
    }
    // The device still says Spanish, but the flag left by the first manager now protects the
    // French that the player chose.
    const LocalizationManager restarted(store, Language::Spanish);
    EXPECT_EQ(restarted.gameLanguage(), Language::French);
    EXPECT_EQ(restarted.GetLocalizedText("Well Done!"), "BIEN JOUÉ\u00A0!");
}

TEST(LocalizationManagerToggle, CyclesThroughTheSevenLanguagesStoringEachChoice) {
    MemoryPreferenceStore store;
    int sounds = 0;
    LocalizationManager manager(store, Language::German, [&] { ++sounds; });
    std::vector<Language> heard;
    // The listener reads the language from inside the callback, so this also checks that the
    // manager has switched before it notifies.
    const auto subscription =
        manager.OnLanguageChanged([&] { heard.push_back(manager.gameLanguage()); });
    for (int press = 0; press < 7; ++press) {
        manager.ToggleLanguage();
        EXPECT_EQ(Stored(store, LANGUAGE_KEY), static_cast<std::int32_t>(manager.gameLanguage()));
    }
    const std::vector<Language> expected = {
        Language::Spanish, Language::Portuguese, Language::Italian, Language::Japanese,
        Language::English, Language::French,     Language::German};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(sounds, 7);
    // One flush for each press and none from construction, which writes nothing when the store
    // starts empty.
    EXPECT_EQ(store.flushCount, 7);
    // A toggle leaves the flag alone; it is set when the device language overrides a stored one at
    // the start.
    EXPECT_FALSE(store.HasKey(FORCED_ONCE));
}

TEST(LocalizationManagerToggle, LeavesALanguageOutsideTheCycleAsItIs) {
    MemoryPreferenceStore store;
    store.SetInt(LANGUAGE_KEY, DUTCH);
    // Without the flag the French device would replace the stored 9, and the test would not reach
    // the unknown language.
    store.SetInt(FORCED_ONCE, 1);
    int sounds = 0;
    LocalizationManager manager(store, Language::French, [&] { ++sounds; });
    // A language without texts of its own is shown in English with the Latin fonts.
    EXPECT_EQ(manager.GetLocalizedText("Well Done!"), "WELL DONE!");
    EXPECT_EQ(manager.GetFont(false), FontId::LatinPlain);
    int refreshed = 0;
    const auto subscription = manager.OnLanguageChanged([&] { ++refreshed; });
    manager.ToggleLanguage();
    EXPECT_EQ(manager.gameLanguage(), static_cast<Language>(DUTCH));
    EXPECT_EQ(Stored(store, LANGUAGE_KEY), DUTCH);
    // The press still sounds and refreshes the listeners although the language stays the same.
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(refreshed, 1);
}

TEST(LocalizationManagerToggle, TellsOnlyListenersStillSubscribed) {
    MemoryPreferenceStore store;
    LocalizationManager manager(store, Language::English);
    std::vector<char> calls;
    // Declared before the first listener because that callback captures it by reference and resets
    // it in the middle of a notification.
    LanguageChangeSubscription second;
    LanguageChangeSubscription first = manager.OnLanguageChanged([&] {
        calls.push_back('a');
        second.Reset();  // a widget destroyed by an earlier refresh is not refreshed
    });
    second = manager.OnLanguageChanged([&] { calls.push_back('b'); });
    auto third = manager.OnLanguageChanged([&] { calls.push_back('c'); });
    manager.ToggleLanguage();
    // 'b' was still subscribed when the toggle began, so the manager has to notice removals while
    // it is notifying.
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
    first.Reset();
    // Moving hands the subscription over without ending or doubling it: with the first two gone,
    // the second toggle adds exactly one 'c'.
    LanguageChangeSubscription moved = std::move(third);
    manager.ToggleLanguage();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'c'}));
}

TEST(LocalizationManagerText, AnswersByExactKeyInTheGameLanguage) {
    MemoryPreferenceStore store;
    const LocalizationManager italian(store, Language::Italian);
    EXPECT_EQ(italian.GetLocalizedText("Well Done!"), "BEN FATTO!");
    // Case and punctuation count in a key. A miss gives an empty text here, and a null pointer
    // when the row itself is asked for.
    EXPECT_EQ(italian.GetLocalizedText("well done!"), "");
    EXPECT_EQ(italian.GetLocalizedText("Well Done"), "");
    EXPECT_EQ(italian.GetLocalizedTextObject("well done!"), nullptr);
    EXPECT_EQ(italian.GetLocalizedText("See the solution"),
              "VEDERE LA <color=\"#FFD500\">SOLUZIONE</color>?");
    // The Italian manager stored nothing, so the same store still lets the device language decide.
    const LocalizationManager english(store, Language::English);
    EXPECT_EQ(english.GetLocalizedText("Platforms missed"), "YOU MISSED\nSOME PLATFORMS!");
}

TEST(LocalizationManagerText, SetLocalizedTextChangesOnlyTheCurrentLanguageOfThisManager) {
    MemoryPreferenceStore store;
    LocalizationManager manager(store, Language::German);
    // The row belongs to this manager's own copy of the table, so edits through the pointer show
    // up in its later lookups but not in another manager's.
    LocalizedText* row = manager.GetLocalizedTextObject("Start");
    ASSERT_NE(row, nullptr);
    row->SetLocalizedText("Auf geht's!");
    EXPECT_EQ(manager.GetLocalizedText("Start"), "Auf geht's!");
    EXPECT_EQ(row->text_EN, "Let's go!");
    manager.ToggleLanguage();  // Spanish: the row follows the manager's language
    EXPECT_EQ(row->GetLocalizedText(), row->text_SP);
    // The toggle left Spanish in the store, but the German column is read directly, so the
    // language this manager starts in does not matter.
    const LocalizationManager other(store, Language::German);
    EXPECT_EQ(other.GetLocalizedTextObject("Start")->text_GE, "Los geht's!");
}

TEST(LocalizationManagerLook, PicksFontsAndLineSpacingByLanguage) {
    MemoryPreferenceStore store;
    const LocalizationManager japanese(store, Language::Japanese);
    const LocalizationManager french(store, Language::French);
    EXPECT_TRUE(japanese.IsJapanese());
    EXPECT_FALSE(french.IsJapanese());
    EXPECT_EQ(japanese.GetFont(false), FontId::JapanesePlain);
    EXPECT_EQ(japanese.GetFont(true), FontId::JapaneseDialog);
    EXPECT_EQ(french.GetFont(false), FontId::LatinPlain);
    EXPECT_EQ(french.GetFont(true), FontId::LatinDialog);
    // The Japanese multiplier is 18/13, about 1.385; the Latin languages keep their spacing
    // unchanged.
    EXPECT_FLOAT_EQ(japanese.GetLineSpacingMultiplier(), 1.3846154f);
    EXPECT_FLOAT_EQ(french.GetLineSpacingMultiplier(), 1.0f);

    // A forced spacing of 0 means none is set. Any effect is limited to Japanese: 0.9 replaces the
    // multiplied 1.385 there, while French ignores it and keeps the widget's 1.0.
    const struct {
        const LocalizationManager* manager;
        float forceLineSpacing;
        float expected;
    } spacings[] = {
        {&japanese, 0.0f, 1.3846154f},
        {&japanese, 0.9f, 0.9f},
        {&french, 0.9f, 1.0f},
        {&french, 0.0f, 1.0f},
    };
    for (const auto& c : spacings) {
        LocalizedUITextSettings widget{
            .key = "Sound", .forceLineSpacing = c.forceLineSpacing, .lineSpacing = 1.0f};
        const auto refresh = RefreshText(widget, *c.manager);
        ASSERT_TRUE(refresh.lineSpacing.has_value());
        EXPECT_FLOAT_EQ(*refresh.lineSpacing, c.expected) << "force " << c.forceLineSpacing;
    }
}

TEST(LocalizedUIText, RefreshesTextFontAndSpacingUnlessTheWidgetOptsOut) {
    MemoryPreferenceStore store;
    const LocalizationManager japanese(store, Language::Japanese);
    LocalizedUITextSettings widget{.key = "Sound", .lowerCaseFont = true, .lineSpacing = 0.7f};
    auto refresh = RefreshText(widget, japanese);
    EXPECT_EQ(refresh.text, "サウンド");
    EXPECT_EQ(refresh.font, FontId::JapaneseDialog);
    // The widget's own spacing is scaled: 0.7 * 18 / 13 is about 0.969. If no spacing came back,
    // value_or(0) makes the comparison fail instead of reading an empty optional.
    EXPECT_FLOAT_EQ(refresh.lineSpacing.value_or(0), 0.7f * 18 / 13);

    // Each opt-out leaves its field empty, which tells the caller to keep what the widget already
    // has.
    widget.dontOverrideTextOnStart = true;
    widget.dontOverrideFont = true;
    widget.dontOverrideLineSpacing = true;
    refresh = RefreshText(widget, japanese);
    EXPECT_FALSE(refresh.text || refresh.font || refresh.lineSpacing);

    // An unknown key differs from an opt-out: the text is present but empty, so it would blank the
    // widget.
    const LocalizedUITextSettings unknownKey{.key = "No such key"};
    EXPECT_EQ(RefreshText(unknownKey, japanese).text, "");
}

}  // namespace
}  // namespace vexlo
