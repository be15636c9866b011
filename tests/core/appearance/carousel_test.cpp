/*
 * Runs carousels and the screen around them against a fake store, and checks what ends up
 * selected, saved and worn. Starting a carousel takes up the stored entry of its family or falls
 * back to a default card; after that a tap, a direct call or a scroll that settles can change the
 * choice. A change shows in three places that must agree: the marked element of the pack, the
 * entry in the store and the tobble. Stored entries have to be in place before the start.
 */
#include "core/appearance/carousel.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/appearance/appearance_entry.hpp"
#include "core/appearance/appearance_ui_manager.hpp"
#include "core/browse/scenes.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::testing {
namespace {

using ::testing::ElementsAre;

// Keeps one entry per family, as the player data does.
class FakeAppearanceStore final : public AppearanceStore {
  public:
    // Hands out the live list, so a save changes it under a caller that still holds the reference.
    const std::vector<std::string>& GetSelectedAppearanceElements() const override {
        return entries;
    }
    void SaveSelectedAppearanceElement(std::string_view word, std::string_view packId,
                                       std::int32_t n) override {
        const std::string entry = FormatAppearanceEntry(packId, n);
        // Storing an entry that is already there is not counted, so saves rises on real changes
        // alone.
        if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
        // Drops whatever contains the word, not just entries of the same pack: with hats as the
        // word, saving hats_c@0 removes hats_a@1 and leaves colors_b@1.
        std::erase_if(entries,
                      [&](const std::string& e) { return e.find(word) != std::string::npos; });
        entries.push_back(entry);
        ++saves;
    }
    std::vector<std::string> entries;
    int saves = 0;
};

AppearanceDescriptions Packs() {
    return AppearanceDescriptions::FromJson(R"({
      "colorsPackDescriptions": [
        {"packId": "colors_a", "colors": ["#FF0000", "#00FF00"]},
        {"packId": "colors_b", "colors": ["#0000FF", "#FFFF00"]},
        {"packId": "colors_c", "colors": ["#FFFFFF"]}
      ],
      "hatsPackDescriptions": [
        {"packId": "hats_a", "meshesInfos": [{"mesh": "cap"}, {"mesh": "beanie"}]},
        {"packId": "hats_b", "meshesInfos": [{"mesh": "crown"}, {"mesh": "party"}]},
        {"packId": "hats_c", "meshesInfos": [{"mesh": "bow"}]}
      ]})")
        .value();
}

CarouselArea Area() {
    CarouselArea area;
    area.minX = 0;
    area.maxX = 411;
    area.minY = 0;
    area.maxY = 200;
    area.screenWidth = 411;
    return area;
}

const CarouselPointer RELEASED{};

class CarouselTest : public ::testing::Test {
  protected:
    // Set store.entries before calling this, because the stored choice is taken up here. A second
    // call destroys the earlier carousel and leaves its reference dangling.
    Carousel& Make(AppearanceType type) {
        carousel.emplace(Carousel::Services{packs, store, input, tobble}, type);
        carousel->Start(Area(), {0, 300, 600});
        return *carousel;
    }
    // 200 frames of 0.016 s make 3.2 s with the pointer up, enough for the motions in these tests
    // to finish.
    void Settle(Carousel& c) {
        for (int i = 0; i < 200; ++i) c.Update(0.016f, RELEASED);
    }

    AppearanceDescriptions packs = Packs();
    FakeAppearanceStore store;
    AppearanceInput input;
    TobbleAppearance tobble;
    // Declared last and therefore destroyed first, while the members it was given are still alive.
    std::optional<Carousel> carousel;
};

TEST_F(CarouselTest, FirstVisitSelectsAndStoresEachDefaultCard) {
    // The trailing 1 makes the second card the default, hence colors_b; the hats below go without
    // it and start from card 0.
    Carousel colors({packs, store, input, tobble}, AppearanceType::colors, 1);
    colors.Start(Area(), {0, 300, 600});
    Carousel hats({packs, store, input, tobble}, AppearanceType::hats);
    hats.Start(Area(), {0, 300, 600});
    EXPECT_THAT(store.entries, ElementsAre("colors_b@0", "hats_a@0"));
    EXPECT_EQ(colors.selectedPackUI(), 1u);
    EXPECT_EQ(colors.packUIs()[1].seletedElementNumber(), 0);
    EXPECT_EQ(colors.packUIs()[0].seletedElementNumber(), -1);
    EXPECT_EQ(tobble, (TobbleAppearance{Color{0, 0, 1, 1}, "cap"}));
    // Card 1 starts 300 units right of the centre, so the ring still has to move.
    EXPECT_EQ(colors.motion().state(), CarouselMotion::State::Centring);
}

TEST_F(CarouselTest, AStoredChoiceIsCentredAndSelectedWithoutSaving) {
    store.entries = {"hats_b@1", "colors_c@0"};
    Carousel& hats = Make(AppearanceType::hats);
    EXPECT_EQ(store.saves, 0);
    EXPECT_EQ(hats.lastSelectedElement(), "hats_b@1");
    EXPECT_EQ(hats.packUIs()[1].seletedElementNumber(), 1);
    EXPECT_EQ(tobble.hatMesh, "party");
    Settle(hats);
    EXPECT_NEAR(hats.motion().anchoredX(1), 0, 0.1);
}

TEST_F(CarouselTest, MalformedOrOutOfRangeStoredChoicesFallBackToTheDefault) {
    // None of these can be used: hats_b has two hats, x is no number and hats_zz is unknown.
    // Saving the default then clears all three, as the fake store drops entries by family word.
    store.entries = {"hats_b@7", "hats_a@x", "hats_zz@0"};
    Make(AppearanceType::hats);
    EXPECT_THAT(store.entries, ElementsAre("hats_a@0"));
}

TEST_F(CarouselTest, TappingTheSelectedElementChangesNothing) {
    Carousel& colors = Make(AppearanceType::colors);
    Settle(colors);
    // Taken after the start, which has already saved the default colors_a@0.
    const int saves = store.saves;
    colors.ElementClickedFromUI(0, 0);
    EXPECT_EQ(store.saves, saves);
    EXPECT_FALSE(colors.SelectElement("colors_a", 0));
}

TEST_F(CarouselTest, AHatFromAnotherPackReplacesOnlyTheHatEntry) {
    store.entries = {"colors_b@1", "hats_a@1"};
    Carousel& hats = Make(AppearanceType::hats);
    Settle(hats);
    EXPECT_TRUE(hats.SelectElement("hats_c", 0));
    // The old hat entry is removed and the new one goes to the end; the colour is untouched.
    EXPECT_THAT(store.entries, ElementsAre("colors_b@1", "hats_c@0"));
    EXPECT_EQ(hats.selectedPackUI(), 2u);
    EXPECT_EQ(hats.packUIs()[0].seletedElementNumber(), -1);
    EXPECT_EQ(tobble.hatMesh, "bow");
}

TEST_F(CarouselTest, ATapOffCentreCentresTheCardAndRefusesTapsMeanwhile) {
    Carousel& colors = Make(AppearanceType::colors);
    Settle(colors);
    colors.ElementClickedFromUI(1, 1);  // 300 units off-centre
    // The choice is stored and worn at once, while the card is still on its way. Taps are dropped
    // until it arrives, so the one on element 0 below changes nothing.
    EXPECT_THAT(store.entries, ElementsAre("colors_b@1"));
    EXPECT_EQ(tobble.color, (Color{1, 1, 0, 1}));
    EXPECT_FALSE(colors.AcceptsTaps());
    colors.ElementClickedFromUI(1, 0);
    EXPECT_THAT(store.entries, ElementsAre("colors_b@1"));

    Settle(colors);
    EXPECT_TRUE(colors.AcceptsTaps());
    EXPECT_NEAR(colors.motion().anchoredX(1), 0, 0.1);
    colors.ElementClickedFromUI(1, 0);
    EXPECT_THAT(store.entries, ElementsAre("colors_b@0"));
}

TEST_F(CarouselTest, ScrollingAPackIntoTheCentreDressesTheTobbleWithIt) {
    Carousel& hats = Make(AppearanceType::hats);
    Settle(hats);
    // Drag the second card (300 to the right) most of the way to the centre, hold, let go.
    CarouselPointer pointer{true, 350, 100};
    hats.Update(0.016f, pointer);
    // Fourteen steps of 20 move the ring by 280, which leaves the second card 20 from the centre.
    for (int i = 0; i < 14; ++i) {
        pointer.x -= 20;
        hats.Update(0.016f, pointer);
    }
    // A held frame without movement takes the speed away before the release, so the ring snaps to
    // the nearest card instead of coasting on.
    hats.Update(0.016f, pointer);
    Settle(hats);
    EXPECT_EQ(hats.selectedPackUI(), 1u);
    EXPECT_THAT(store.entries, ElementsAre("hats_b@0"));
    EXPECT_EQ(tobble.hatMesh, "crown");

    // A flick that is still fast when released coasts on past the next card.
    pointer = {true, 350, 100};
    hats.Update(0.016f, pointer);
    for (int i = 0; i < 14; ++i) {
        pointer.x -= 20;
        hats.Update(0.016f, pointer);
    }
    // The release comes at 20 a frame with the third card 20 short of the centre. The ring runs
    // past it, and card 0, next round the ring, is the one that stops there.
    Settle(hats);
    EXPECT_EQ(hats.selectedPackUI(), 0u);
    EXPECT_THAT(store.entries, ElementsAre("hats_a@0"));
}

class RecordingAppearanceView final : public AppearanceView {
  public:
    void PlaySound(UiSound sound, double) override { sounds.push_back(sound); }
    void SwitchCarousel(std::optional<std::size_t> from, std::size_t to) override {
        switches.emplace_back(from, to);
    }
    void PlayOutro() override { ++outros; }
    std::vector<UiSound> sounds;
    std::vector<std::pair<std::optional<std::size_t>, std::size_t>> switches;
    int outros = 0;
};

TEST_F(CarouselTest, TheScreenSwitchesTabsAndGoesBackToTheMenu) {
    store.entries = {"colors_b@1", "hats_c@0"};
    GameManagerState gameManager;
    gameManager.currentPage = Page::ShopPanel;
    FakeGameFlow flow;
    RecordingAppearanceView view;
    AppearanceUIManager screen({packs, store, gameManager, flow}, view);
    // The tobble is dressed from the store on construction, before Start is called.
    EXPECT_EQ(screen.tobble(), (TobbleAppearance{Color{1, 1, 0, 1}, "bow"}));

    screen.Start();
    screen.SetActiveCarousel(0);
    screen.SetActiveCarousel(1);
    using Switch = std::pair<std::optional<std::size_t>, std::size_t>;
    // The first switch has no tab to leave, so its origin is empty.
    EXPECT_THAT(view.switches, ElementsAre(Switch{std::nullopt, 0}, Switch{0, 1}));
    EXPECT_THAT(view.sounds, ElementsAre(UiSound::TitleEntrance, UiSound::Button));

    screen.BackToMainMenu();
    // The repeated call must do nothing: the list of scenes below holds the menu just once.
    screen.BackToMainMenu();
    EXPECT_FALSE(screen.acceptInput());
    EXPECT_EQ(gameManager.currentPage, Page::MainMenu);
    EXPECT_THAT(flow.scenes, ElementsAre(scenes::MAIN_MENU_SCENE));
}

}  // namespace
}  // namespace vexlo::testing
