/*
 * Checks that a label tied to a localization key follows the language, respects its opt-outs and
 * survives the loss of its widget. LocalizedUIText fills a ui::Text when it is built and again
 * when the shared LocalizationManager changes language, which ToggleLanguage triggers from a
 * button press. The fixture's in-memory store shows what the manager saves.
 */
#include "game/ui/localized_ui_text.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vexlo {
namespace {

class LocalizedUITextTest : public ::testing::Test {
  protected:
    MemoryPreferenceStore store;
    int buttonSounds = 0;
    LocalizationManager localization{store, Language::English, [this] { ++buttonSounds; }};
    ui::Widget root;
};

TEST_F(LocalizedUITextTest, FollowsTheLanguageButtonThroughTheCycle) {
    ui::Text& text = root.Add<ui::Text>("wellDone");
    text.lineSpacing = 1.0f;
    LocalizedUIText localized(text, localization, nullptr, {.key = "Well Done!"});
    ui::Button& button = root.Add<ui::Button>("languageButton");
    ToggleLanguage toggle(button, localization);
    EXPECT_EQ(text.text, "WELL DONE!");

    std::vector<std::string> seen{text.text};
    for (int press = 0; press < 7; ++press) {
        button.onClick();
        // Eight entries in the end: the start plus seven presses. Seven different texts with equal
        // ends prove a full cycle without repeats.
        seen.push_back(text.text);
        if (localization.IsJapanese()) {
            EXPECT_NEAR(text.lineSpacing, 18.0f / 13.0f, 1e-5f);
        }
    }
    EXPECT_EQ(seen.front(), seen.back());
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 7u);
    EXPECT_EQ(buttonSounds, 7);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.0f);
    EXPECT_EQ(store.GetInt(LocalizationManager::LANGUAGE_KEY), 10);
}

TEST_F(LocalizedUITextTest, OptOutsKeepTheWidgetsOwnValues) {
    ui::Text& text = root.Add<ui::Text>("title");
    text.text = "typed by code";
    text.lineSpacing = 0.8f;
    LocalizedUIText localized(
        text, localization, nullptr,
        {.key = "Sound", .forceLineSpacing = 0.9f, .dontOverrideTextOnStart = true});
    EXPECT_EQ(text.text, "typed by code");
    while (!localization.IsJapanese()) localization.ToggleLanguage();
    EXPECT_FLOAT_EQ(text.lineSpacing, 0.9f);
    localization.ToggleLanguage();  // English again
    // The widget's own 0.8 has to be remembered, since the forced 0.9 replaced it for Japanese.
    EXPECT_FLOAT_EQ(text.lineSpacing, 0.8f);

    localized.SetKey("Battery Saver");
    // The opt-out outlasts construction: neither the language changes nor a new key replaced the
    // text.
    EXPECT_EQ(text.text, "typed by code");
}

TEST_F(LocalizedUITextTest, KeyWithoutRowShowsNothingAndAGoneWidgetIsLeftAlone) {
    ui::Text& text = root.Add<ui::Text>("hint");
    LocalizedUIText localized(text, localization, nullptr, {.key = "No such key"});
    EXPECT_EQ(text.text, "");
    // Keys are case-sensitive: "Well Done!" has a row, this spelling has none.
    localized.SetKey("well done!");
    EXPECT_EQ(text.text, "");
    root.Destroy(text);
    localization.ToggleLanguage();  // must not touch the destroyed widget
    SUCCEED();
}

}  // namespace
}  // namespace vexlo
