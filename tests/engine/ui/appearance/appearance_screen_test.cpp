/*
 * Runs the whole appearance screen in simulated time, with its choices kept in memory and its
 * sound silenced. Tests press widgets or drag a pointer, let frames pass, then compare three
 * things: the stored entries, what the tobble wears, and the size or position of the widgets.
 * Carousel 0 holds the colours and carousel 1 the hats, and both take their packs from the shipped
 * descriptions, so expected values are looked up there and not written out.
 */
#include "game/ui/appearance/appearance_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/appearance/appearance_entry.hpp"
#include "core/browse/scenes.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo {
namespace {

// Lets the real SoundManager run without a sound device. No loop is ever reported as playing, even
// after StartLoop.
class SilentAudio final : public AudioOutput {
  public:
    void PlayClip(SoundClip) override { ++plays; }
    void StartLoop(SoundClip) override {}
    void StopLoop(SoundClip) override {}
    bool IsLoopPlaying(SoundClip) const override { return false; }
    int plays = 0;
};

class MemoryAppearanceStore final : public AppearanceStore {
  public:
    const std::vector<std::string>& GetSelectedAppearanceElements() const override {
        return entries;
    }
    void SaveSelectedAppearanceElement(std::string_view word, std::string_view packId,
                                       std::int32_t n) override {
        // Drops the family's earlier choice before adding the new one, which keeps one entry per
        // family. The match is a plain substring search, so it relies on the pack ids containing
        // the family's word.
        std::erase_if(entries,
                      [&](const std::string& e) { return e.find(word) != std::string::npos; });
        entries.push_back(FormatAppearanceEntry(packId, n));
    }
    std::vector<std::string> entries;
};

class AppearanceScreenTest : public ::testing::Test {
  protected:
    AppearanceScreenTest() {
        ui.SetWindowSize({720.0f, 1280.0f});
        root.rect = ui::RectTransform::Stretched();
    }

    AppearanceScreen& Open() {
        screen = std::make_unique<AppearanceScreen>(
            AppearanceScreenServices{ui, root, tweens, scheduler, sounds, localization},
            AppearanceServices{packs, store, gameManager, flow});
        screen->Start();
        // Lets two seconds of frames pass so that the checks do not catch the screen while it is
        // still opening.
        RunFor(2.0);
        return *screen;
    }
    void Frame(float dt = 1.0f / 60.0f) {
        scheduler.Advance(dt);
        tweens.Update(dt);
        // The check allows frames to run before Open has built a screen.
        if (screen) screen->Update(dt);
        ui.Update(dt);
    }
    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 36 frames even if the product
        // comes out just under 36.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
    }
    void Send(PointerPhase phase, glm::vec2 at) {
        const PointerEvent event{phase, MOUSE_POINTER_ID, at.x, at.y};
        // The screen watches the raw pointer as well as the interface, and both must get the same
        // event or a drag would be seen by only one of them.
        screen->ObservePointer(event);
        ui.HandleEvent(event);
    }
    glm::vec2 Centre(const ui::Widget& widget) {
        // Lays out first, as the rectangle is only as current as the last layout.
        ui.Layout();
        const ui::Rect r = widget.WindowRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Press(const ui::Widget& widget) {
        const glm::vec2 at = Centre(widget);
        Send(PointerPhase::Down, at);
        // A frame passes between down and up, so the press lasts a moment as a real one does. The
        // point is taken once, before the press, and does not follow a widget that moves or grows
        // under it.
        Frame();
        Send(PointerPhase::Up, at);
        Frame();
    }
    std::string Stored(std::string_view family) {
        for (const std::string& e : store.entries) {
            if (e.find(family) != std::string::npos) return e;
        }
        return "";
    }
    // The card of carousel `index` nearest the middle of the screen.
    std::size_t CentredCard(std::size_t index) {
        const CarouselMotion& motion = screen->manager().carousel(index).motion();
        std::size_t best = 0;
        for (std::size_t c = 1; c < motion.cardCount(); ++c) {
            // Distance from the middle counts on either side. On a tie the lower index stays,
            // because the comparison is strict.
            if (std::fabs(motion.anchoredX(c)) < std::fabs(motion.anchoredX(best))) best = c;
        }
        return best;
    }

    // The order of the members matters: each is built from ones above it, and the screen comes
    // last so that it is destroyed before the services it was given.
    ui::UiSystem ui;
    ui::Widget& root = ui.AddCanvas("appearanceScreen").Add<ui::Widget>("");
    TweenEngine tweens;
    Scheduler scheduler;
    MemoryPreferenceStore preferenceStore;
    PlayerPreferences preferences{preferenceStore, "persistent"};
    SilentAudio audio;
    SoundManager sounds{audio, preferences, scheduler};
    LocalizationManager localization{preferenceStore, Language::English};
    const AppearanceDescriptions& packs = AppearanceDescriptions::Shipped();
    MemoryAppearanceStore store;
    GameManagerState gameManager;
    testing::FakeGameFlow flow;
    std::unique_ptr<AppearanceScreen> screen;
};

TEST_F(AppearanceScreenTest, FirstVisitDressesTheTobbleInEachFamilysDefault) {
    Open();
    // Nothing was stored beforehand, so both entries come from opening the screen. The number
    // after the @ is the index of the choice within its pack.
    ASSERT_EQ(store.entries.size(), 2u);
    EXPECT_EQ(Stored("colors"), packs.colorsPackDescriptions[0].packId + "@0");
    EXPECT_EQ(Stored("hats"), packs.hatsPackDescriptions[0].packId + "@0");
    EXPECT_EQ(screen->tobble().color, packs.colorsPackDescriptions[0].colors[0]);
    EXPECT_EQ(screen->tobble().hatMesh, packs.hatsPackDescriptions[0].meshesInfos[0].mesh);
    // The chosen swatch stands out at its selected size, ringed.
    EXPECT_FLOAT_EQ(screen->element(0, 0, 0).rect.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(screen->element(0, 0, 1).rect.localScale.x, 1.0f);
    EXPECT_EQ(CentredCard(0), 0u);
}

TEST_F(AppearanceScreenTest, TappingASwatchChoosesItAndTheTabsSwitchFamilies) {
    Open();
    Press(screen->element(0, 0, 3));
    // Gives the swatches time to change size: the new one grows to 1.5 and the old one shrinks
    // back to 1.
    RunFor(0.6);
    EXPECT_EQ(Stored("colors"), packs.colorsPackDescriptions[0].packId + "@3");
    EXPECT_EQ(screen->tobble().color, packs.colorsPackDescriptions[0].colors[3]);
    EXPECT_FLOAT_EQ(screen->element(0, 0, 3).rect.localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(screen->element(0, 0, 0).rect.localScale.x, 1.0f);

    ui::Widget* hatsTab = root.Find("hatsTab");
    ASSERT_NE(hatsTab, nullptr);
    Press(*hatsTab);
    RunFor(0.5);
    EXPECT_EQ(screen->manager().activeCarouselIndex(), 1u);
    EXPECT_TRUE(root.Find("hatsCarousel")->activeInHierarchy());
    EXPECT_FALSE(root.Find("colorsCarousel")->activeInHierarchy());
    EXPECT_FLOAT_EQ(hatsTab->rect.localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(root.Find("colorsTab")->rect.localScale.x, 1.0f);
}

TEST_F(AppearanceScreenTest, AFlingSnapsANeighbourPackToTheMiddleAndWearsItsFirstHat) {
    Open();
    Press(*root.Find("hatsTab"));
    RunFor(0.5);
    const glm::vec2 start = Centre(screen->card(1, CentredCard(1)));
    Send(PointerPhase::Down, start);
    Frame();
    // Four moves of 40 pixels, one per frame, cover 160 pixels in about a fifteenth of a second.
    // The frames in between matter, since they give the drag a speed to be flung with.
    for (int i = 1; i <= 4; ++i) {
        Send(PointerPhase::Move, start - glm::vec2(40.0f * static_cast<float>(i), 0.0f));
        Frame();
    }
    Send(PointerPhase::Up, start - glm::vec2(160.0f, 0.0f));
    RunFor(4.0);

    const std::size_t centred = CentredCard(1);
    // Accepts any pack but the first. Which one the fling reaches depends on the carousel's
    // motion, so the later checks use the pack found here.
    EXPECT_NE(centred, 0u);
    EXPECT_NEAR(screen->manager().carousel(1).motion().anchoredX(centred), 0.0f, 1.0f);
    EXPECT_EQ(Stored("hats"), packs.hatsPackDescriptions[centred].packId + "@0");
    EXPECT_EQ(screen->tobble().hatMesh, packs.hatsPackDescriptions[centred].meshesInfos[0].mesh);
    // The colour stays what it was.
    EXPECT_EQ(Stored("colors"), packs.colorsPackDescriptions[0].packId + "@0");
}

TEST_F(AppearanceScreenTest, BackReturnsToTheMainMenuOnce) {
    Open();
    Press(*root.Find("backButton"));
    // The second press comes while the first is already leaving, and must not ask for the scene
    // again.
    Press(*root.Find("backButton"));
    EXPECT_EQ(flow.scenes, std::vector<int>{scenes::MAIN_MENU_SCENE});
    EXPECT_EQ(gameManager.currentPage, Page::MainMenu);
}

}  // namespace
}  // namespace vexlo
