// One tile of a catalogue page (also the share popup's preview): what it shows for a level, by
// page and progress. The view draws the returned update and runs its animations.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/browse/level_preview.hpp"
#include "core/browse/level_progress.hpp"
#include "core/browse/page.hpp"
#include "core/level/level_description.hpp"
#include "core/util/color.hpp"

namespace vexlo {

// Tile colours; the defaults are the game's, a view may set its own.
struct LevelTileColors {
    Color levelLockedColor{0.42f, 0.49f, 0.56f, 1};
    Color levelUnlockedColor{1, 1, 1, 1};
    Color levelLockedWaterColor{0.55f, 0.62f, 0.70f, 1};

    // The round background of a locked tile: the locked colour darkened by a quarter, opaque.
    Color RoundBackgroundLockedColor() const {
        return {levelLockedColor.r * 0.75f, levelLockedColor.g * 0.75f, levelLockedColor.b * 0.75f,
                1};
    }
};

// The nudge of the next campaign level to play, repeated until the tile changes.
struct PlayMeShake {
    static constexpr double WAIT = 2.0;    // seconds before each shake
    static constexpr float STRENGTH = 20;  // units upward
    static constexpr int VIBRATO = 10;
    static constexpr float RANDOMNESS = 90;
    static constexpr double DURATION = 0.25;
    static constexpr int TIMES = 2;  // shakes after each wait
};

// The pop-in of the badges and buttons on a tile's first fill.
struct TileBadgePop {
    static constexpr double DELAY = 0.75;
    static constexpr double DURATION = 0.25;
};

inline constexpr double CLOUD_VALUES_DELAY = 0.5;

struct LevelTileUpdate {
    // False: no level was given; the tile stops its shake and keeps the rest of its drawing.
    bool hasLevel = false;
    // Featured page: the rating and solved pictures go white until the cloud values arrive.
    bool resetCloudValues = false;

    std::string title;  // upper case
    bool showAuthor = false;
    std::string author;  // upper case
    bool showDeleteButton = false;
    bool showShareButton = false;

    bool cleared = false;
    bool accessible = false;
    bool showClearedBadge = false;
    bool showAttemptedBadge = false;
    bool showLockedBadge = false;
    bool pressable = false;
    bool playMe = false;  // repeat PlayMeShake until the next update
    bool popIn = false;   // the visible badges and buttons pop in (TileBadgePop)
    // A stored level that no longer decodes: an empty tile whose delete button still works.
    bool unreadable = false;

    Color roundBackgroundColor;
    Color titleColor;
    bool lockedWaterBackground = false;  // the locked water picture instead of the playable one
    Color waterColor;

    LevelPreview preview;
};

class LevelPanelUI final {
  public:
    struct Context {
        Page page = Page::StandardLevels;
        const LevelProgress* progress = nullptr;
        LevelTileColors colors;
        double now = 0;  // game time, for the cloud values' delay
    };

    // Nothing when `levelDescription` is the description the tile already holds.
    std::optional<LevelTileUpdate> UpdateLevelDescription(
        std::shared_ptr<LevelDescription> levelDescription, std::int32_t levelHashCode,
        bool sharePanel, const Context& context);

    // A created or scanned level whose string no longer decodes: nothing to draw or play, but the
    // player can delete it. Nothing when the tile already shows that.
    std::optional<LevelTileUpdate> ShowUnreadableLevel(std::int32_t levelHashCode);

    // True once, on the first frame at least CLOUD_VALUES_DELAY after a fill on the featured page.
    bool CloudValuesDue(double now);

    const std::shared_ptr<LevelDescription>& levelDescription() const { return levelDescription_; }
    std::int32_t levelHashCode() const { return levelHashCode_; }
    // The last fill made the tile pressable (a playable level, not the share preview).
    bool pressable() const { return pressable_; }

  private:
    std::shared_ptr<LevelDescription> levelDescription_;
    std::int32_t levelHashCode_ = 0;
    bool pressable_ = false;
    bool unreadable_ = false;
    bool firstTimeAfterStart_ = true;
    double timeToShowCloudInfo_ = std::numeric_limits<double>::max();
};

}  // namespace vexlo
