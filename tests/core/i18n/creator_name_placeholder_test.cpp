#include "core/i18n/creator_name_placeholder.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(CreatorNamePlaceholder, ReplacesEveryPlaceholderOnce) {
    EXPECT_EQ(ReplaceLevelCreator("Hi LEVEL_CREATOR and LEVEL_CREATOR!", "ANA"), "Hi ANA and ANA!");
    EXPECT_EQ(ReplaceLevelCreator("no placeholder", "ANA"), "no placeholder");
    // A name that is itself the placeholder is put in once, not replaced again.
    EXPECT_EQ(ReplaceLevelCreator("[LEVEL_CREATOR]", "LEVEL_CREATOR"), "[LEVEL_CREATOR]");
    EXPECT_EQ(ReplaceLevelCreator("LEVEL_CREATORLEVEL_CREATOR", "x"), "xx");
}

TEST(CreatorNamePlaceholder, PutsTheNameInUpperCaseIntoTheCurrentLanguageOnly) {
    MemoryPreferenceStore store;
    LocalizationManager manager(store, Language::French);
    PutCreatorNameInGreeting(manager, "zoé</color><3");
    EXPECT_EQ(manager.GetLocalizedText("Editor - 1"),
              "Salut <color=\"#EF6D7D\">ZOÉ/COLOR>3\u00A0!</color>");
    const LocalizedText* greeting = manager.GetLocalizedTextObject("Editor - 1");
    EXPECT_EQ(greeting->text_EN, "Hello <color=\"#EF6D7D\">LEVEL_CREATOR!</color>");

    // Once replaced, a second name leaves that text as it is; another language still takes one.
    PutCreatorNameInGreeting(manager, "Max");
    EXPECT_EQ(manager.GetLocalizedText("Editor - 1"),
              "Salut <color=\"#EF6D7D\">ZOÉ/COLOR>3\u00A0!</color>");
    for (int press = 0; press < 6; ++press) manager.ToggleLanguage();  // back to English
    ASSERT_EQ(manager.gameLanguage(), Language::English);
    PutCreatorNameInGreeting(manager, "Max");
    EXPECT_EQ(manager.GetLocalizedText("Editor - 1"), "Hello <color=\"#EF6D7D\">MAX!</color>");
}

}  // namespace
}  // namespace vexlo
