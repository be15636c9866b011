/*
 * Presses the buttons of the rating and send-to-developer popups and checks what the player sees
 * against what reaches the fake server. Both popups sign the player in first if needed, and they
 * send and close only after the server has accepted the sign-in. If that fails, the popup stays
 * open with a notice. The panel that asks for a store rating is tested apart from this, with its
 * own preference store and counting callbacks.
 */
#include <gtest/gtest.h>

#include "core/community/rate_manager.hpp"
#include "core/community/rate_puzzle_prompt.hpp"
#include "core/community/send_to_dev_button.hpp"
#include "tests/core/community/community_cloud_fixture.hpp"

namespace vexlo {
namespace {

// One object serves as the view of both popups, so hiding either of them sets the same flag. Each
// test uses just one popup, which keeps the flag clear in meaning.
class PromptViews final : public RatePuzzlePromptView, public SendToDevView {
  public:
    void ShowStars(int rating) override { stars = rating; }
    void SetAcceptEnabled(bool enabled) override { acceptEnabled = enabled; }
    void Hide() override { hidden = true; }
    void ShowNothingSent(bool shown) override { nothingSent = shown; }
    void PlayInstructionSound() override { ++sounds; }
    void PlayButtonSound() override { ++sounds; }
    void PressAnimation() override {}
    void HideSharePopup() override { hidden = true; }
    void ShowPuzzleSentPopup() override { sentShown = true; }
    void ShowNothingSent() override { nothingSent = true; }

    // The stars and the accept flag start at values the prompt should not leave in place, so a
    // test can see that its constructor really sets them.
    int stars = -1;
    bool acceptEnabled = true;
    bool hidden = false;
    bool nothingSent = false;
    bool sentShown = false;
    int sounds = 0;
};

class CommunityPromptsTest : public CommunityCloudFixture {
  protected:
    PromptViews view;
};

TEST_F(CommunityPromptsTest, TheRatingWaitsForAStarAndShowsExactlyTheChosenStars) {
    StartServices();
    SignIn();
    OnPage(Page::FeaturedLevels, PUZZLE);
    RatePuzzlePrompt prompt(cloud, view);
    EXPECT_FALSE(view.acceptEnabled);
    EXPECT_EQ(view.stars, 0);
    // Even with the button disabled a press can be simulated, and without a chosen star it must
    // send nothing.
    prompt.OnAcceptButtonPressed();
    EXPECT_TRUE(db.Of("set").empty());
    prompt.OnRatingSelected(5);
    prompt.OnRatingSelected(3);
    // 9 is no valid rating and leaves the earlier choice alone. The 3 before it replaced the 5, so
    // a choice can also be lowered.
    prompt.OnRatingSelected(9);
    EXPECT_EQ(view.stars, 3);
    EXPECT_EQ(prompt.rating(), 3);
    EXPECT_TRUE(view.acceptEnabled);
    prompt.OnAcceptButtonPressed();
    ASSERT_EQ(Paths("set"), std::vector<std::string>{Mark(PUZZLE, "R")});
    EXPECT_EQ(db.Of("set")[0]->value, nlohmann::json(3));
    EXPECT_TRUE(view.hidden);
}

TEST_F(CommunityPromptsTest, ASignedOutRatingSignsInFirstAndAFailedSignInSendsNothing) {
    StartServices();
    OnPage(Page::FeaturedLevels, PUZZLE);
    RatePuzzlePrompt prompt(cloud, view);
    prompt.OnRatingSelected(4);
    prompt.OnAcceptButtonPressed();
    account.Answer({false, "", "network error"});
    EXPECT_TRUE(view.nothingSent);
    EXPECT_FALSE(view.hidden) << "the popup stays for another try";
    EXPECT_TRUE(db.Of("set").empty());

    // The prompt still holds the chosen rating, so a second press is enough. It also takes the
    // notice of the failed try away before the new sign-in runs.
    prompt.OnAcceptButtonPressed();
    EXPECT_FALSE(view.nothingSent);
    account.Answer({true, "Ann", ""});
    db.AnswerSignIn(Session());
    EXPECT_EQ(Paths("set"), std::vector<std::string>{Mark(PUZZLE, "R")});
    EXPECT_TRUE(view.hidden);
}

TEST_F(CommunityPromptsTest, ARatingWithoutCloudServicesTellsThePlayerAtOnce) {
    OnPage(Page::FeaturedLevels, PUZZLE);
    RatePuzzlePrompt prompt(cloud, view);
    prompt.OnRatingSelected(2);
    // With the services down Authenticate returns false and runs neither callback. The prompt has
    // to act on that return value, or the player would wait without any message.
    prompt.OnAcceptButtonPressed();
    EXPECT_TRUE(view.nothingSent);
    EXPECT_FALSE(view.hidden);
}

TEST_F(CommunityPromptsTest, SendingToTheDeveloperSendsTheLevelShownAndConfirms) {
    StartServices();
    // The level text comes from a function, which lets the button fetch it when needed instead of
    // holding a copy of its own.
    SendToDevButton button(cloud, view, [] { return std::string("QlpoOTFBWSZTWQ"); });
    button.OnSendToDevButtonPressed();  // signed out: the sign-in comes first
    EXPECT_FALSE(view.hidden);
    account.Answer({true, "Ann", ""});
    // The press was made while signed out, and this answer alone completes it: the level goes out
    // and the popup closes without a second press.
    db.AnswerSignIn(Session());
    EXPECT_TRUE(view.hidden);
    EXPECT_TRUE(view.sentShown);
    ASSERT_EQ(Paths("push"), std::vector<std::string>{std::string("NEW/") + UID});
    EXPECT_EQ(db.Of("push")[0]->value, nlohmann::json("QlpoOTFBWSZTWQ"));
}

TEST_F(CommunityPromptsTest, SendingAfterAFailedSignInSendsNothingAndKeepsThePopup) {
    StartServices();
    SendToDevButton button(cloud, view, [] { return std::string("QlpoOTFBWSZTWQ"); });
    button.OnSendToDevButtonPressed();
    account.Answer({false, "", "Cancelled"});
    EXPECT_TRUE(view.nothingSent);
    EXPECT_FALSE(view.hidden);
    EXPECT_FALSE(view.sentShown);
    EXPECT_TRUE(db.Of("push").empty());
}

TEST_F(CommunityPromptsTest, TheRatePanelOpensOnceAndNeverWithoutAStore) {
    struct Case {
        const char* name;
        std::string storeUrl;
        int opened;
    };
    for (const Case& c : {Case{"no store address", "", 0},
                          Case{"store address", "https://store.example/vexlo", 1}}) {
        // A fresh store for each case, because the key that keeps the panel closed would otherwise
        // carry over.
        MemoryPreferenceStore panelStore;
        int opened = 0;
        std::vector<std::string> uris;
        RateManager manager({panelStore, c.storeUrl, [&] { ++opened; },
                             [&](const std::string& uri) { uris.push_back(uri); }});
        manager.OpenPanel();
        manager.OpenPanel();
        EXPECT_EQ(opened, c.opened) << c.name;
        // The key is written only when the panel really opened. Without a store address it stays
        // unset, so the one showing is not used up.
        EXPECT_EQ(panelStore.HasKey(RateManager::RATE_PANEL_OPEN_ONCE), c.opened == 1) << c.name;
        EXPECT_FALSE(manager.Active()) << c.name;
        manager.OpenAppStore();
        EXPECT_EQ(uris.size(), c.storeUrl.empty() ? 0u : 1u) << c.name;
        // A later run finds the key and stays closed.
        RateManager later({panelStore, c.storeUrl, [&] { ++opened; }, nullptr});
        later.OpenPanel();
        EXPECT_EQ(opened, c.opened) << c.name;
    }
}

}  // namespace
}  // namespace vexlo
