// A level catalogue over fakes, opened on a page in one call.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/browse/levels_selection_manager.hpp"
#include "core/data/player_preferences.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::testing {

// Owns the fakes and the manager built on them. The manager is declared last, so it is destroyed
// first, while everything it was given still exists.
class CatalogueTest : public ::testing::Test {
  protected:
    LevelsSelectionManager& Open(Page page) {
        // The page must be set before the manager is built and started.
        gameManager.currentPage = page;
        // The old manager goes before the new one is built. The run state and the fakes stay, so a
        // second Open acts like a return to the catalogue.
        manager.reset();
        manager =
            std::make_unique<LevelsSelectionManager>(Services(), run, campaign, featured, view);
        manager->Start();
        return *manager;
    }

    LevelsSelectionServices Services() {
        return {gameManager,
                flow,
                progress,
                preferences,
                cloud,
                analytics,
                FakeDecoder(&decodes),
                [this](std::size_t n) { return randomPicks.empty() ? 0 : Next(n); }};
    }

    // Uses up one queued pick and wraps it into range: a pick of 7 with n = 5 gives 2. The queue
    // must not be empty and n must not be 0.
    std::size_t Next(std::size_t n) {
        const std::size_t pick = randomPicks.front();
        randomPicks.erase(randomPicks.begin());
        return pick % n;
    }

    // The titles shown on the visible tiles of the current page.
    std::vector<std::string> ShownTitles() {
        std::vector<std::string> titles;
        for (int slot = 0; slot < LEVELS_PER_PAGE; ++slot) {
            if (view.refreshes.back().tiles[static_cast<std::size_t>(slot)].invisible) continue;
            // The panel has to be refreshed before its level description is read.
            manager->RefreshLevelPreviewPanel(slot, 0);
            titles.push_back(manager->levelPanel(slot).levelDescription()->t);
        }
        return titles;
    }

    GameManagerState gameManager;
    FakeGameFlow flow;
    FakeProgress progress;
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, "persistent"};
    FakeCloud cloud;
    RecordingAnalytics analytics;
    RecordingSelectionView view;
    LevelsSelectionRunState run;
    std::vector<LevelInfo> campaign = Infos(Names("Level ", 60));
    std::vector<LevelInfo> featured;
    std::vector<std::size_t> randomPicks;
    int decodes = 0;
    std::unique_ptr<LevelsSelectionManager> manager;
};

}  // namespace vexlo::testing
