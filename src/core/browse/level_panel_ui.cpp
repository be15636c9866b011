/*
 * Works out what a catalogue tile shows and hands it back as one update, while remembering just
 * enough to skip repeated fills. A fill takes the description, page and progress, derives access
 * from them, and lets access decide the badges, colours and preview. Readable and unreadable
 * levels share the stored hash code, the pressable flag and the one-time pop-in. Fills on the
 * featured page also start a timer, which is polled separately.
 */
#include "core/browse/level_panel_ui.hpp"

#include "core/util/text_case.hpp"

namespace vexlo {

std::optional<LevelTileUpdate> LevelPanelUI::UpdateLevelDescription(
    std::shared_ptr<LevelDescription> levelDescription, std::int32_t levelHashCode, bool sharePanel,
    const Context& context) {
    // Pointers are compared, not contents, so a change of page or progress alone yields no update.
    // A tile showing an unreadable level goes on even for null, since its stored description is
    // null as well.
    if (levelDescription == levelDescription_ && !unreadable_) return std::nullopt;
    unreadable_ = false;

    LevelTileUpdate update;
    const Page page = context.page;
    if (page == Page::FeaturedLevels) {
        timeToShowCloudInfo_ = context.now + CLOUD_VALUES_DELAY;
        update.resetCloudValues = true;
    }
    levelDescription_ = std::move(levelDescription);
    levelHashCode_ = levelHashCode;
    pressable_ = false;
    // Returning here leaves the pop-in unused, so it waits for the first fill that has a level.
    if (!levelDescription_) return update;

    const LevelDescription& level = *levelDescription_;
    const LevelProgress& progress = *context.progress;
    update.hasLevel = true;
    update.title = ToUpperText(level.t);
    update.author = ToUpperText(level.a);
    update.showAuthor = sharePanel || page == Page::ScannedLevels || page == Page::FeaturedLevels;
    if (!sharePanel) {
        update.showDeleteButton = page == Page::CreatedLevels || page == Page::ScannedLevels;
        update.showShareButton = page == Page::CreatedLevels && level.i == 1;
    }

    // The share preview counts as cleared whatever the progress says, which makes it accessible
    // and drawn in full; its badges and pressing are switched off separately below.
    update.cleared = sharePanel || progress.IsLevelCleared(levelHashCode);
    update.accessible = update.cleared || progress.IsLevelUnlocked(levelHashCode) ||
                        page == Page::CreatedLevels || page == Page::ScannedLevels ||
                        page == Page::FeaturedLevels;
    const bool accessible = update.accessible;
    const LevelTileColors& colors = context.colors;

    update.roundBackgroundColor = accessible ? Color::White() : colors.RoundBackgroundLockedColor();
    if (!sharePanel) {
        update.showClearedBadge = update.cleared;
        update.showAttemptedBadge = accessible && !update.cleared && page == Page::FeaturedLevels &&
                                    progress.HasCurrentLevelPlayerSolution(levelHashCode);
        update.showLockedBadge = !accessible;
    }
    update.pressable = accessible && !sharePanel;
    pressable_ = update.pressable;
    update.titleColor = accessible ? colors.levelUnlockedColor : colors.levelLockedColor;
    update.lockedWaterBackground = !accessible;
    update.waterColor = accessible ? Color::White() : colors.levelLockedWaterColor;
    update.playMe = page == Page::StandardLevels && accessible && !update.cleared;
    update.preview = CreateLevelDescription(level, accessible, colors.levelLockedWaterColor);

    update.popIn = firstTimeAfterStart_;
    firstTimeAfterStart_ = false;
    return update;
}

std::optional<LevelTileUpdate> LevelPanelUI::ShowUnreadableLevel(std::int32_t levelHashCode) {
    // There is no description to compare, so the hash code tells whether this tile already shows
    // the same level.
    if (unreadable_ && levelHashCode_ == levelHashCode) return std::nullopt;
    unreadable_ = true;
    levelDescription_ = nullptr;
    levelHashCode_ = levelHashCode;
    pressable_ = false;
    LevelTileUpdate update;
    update.hasLevel = true;
    update.unreadable = true;
    update.accessible = true;
    update.showDeleteButton = true;
    update.roundBackgroundColor = Color::White();
    update.waterColor = Color::White();
    update.popIn = firstTimeAfterStart_;
    firstTimeAfterStart_ = false;
    return update;
}

bool LevelPanelUI::CloudValuesDue(double now) {
    if (now < timeToShowCloudInfo_) return false;
    // The maximum value means no timer is running; setting it makes later calls return false until
    // another featured fill.
    timeToShowCloudInfo_ = std::numeric_limits<double>::max();
    return true;
}

}  // namespace vexlo
