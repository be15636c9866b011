// One tile of a catalogue page on screen: the card with its water, the top-down picture of the
// level drawn from the core's marks, title and author, the cleared, attempted and locked badges,
// the delete and share buttons and, on the featured page, the rating and solved values. It draws
// what a LevelTileUpdate says and runs the tile's own animations (badge pops, the play-me shake).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/browse/level_panel_ui.hpp"
#include "core/community/cloud_data.hpp"
#include "core/util/color.hpp"
#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

class LevelTileView final {
  public:
    static constexpr glm::vec2 TILE_SIZE{400.0f, 420.0f};
    // The colours the core gives the tiles' titles and locked water on this card.
    static LevelTileColors Colors();

    struct Services {
        TweenEngine& tweens;
        const Font* font = nullptr;
        UiIcons* icons = nullptr;  // none without a window
        // Tiles of the created list show their share button; a share preview does not.
        bool sharing = false;
    };

    // Builds tile `slot` under `parent`; its widget is named "levelPanelsUI[slot]". The cloud
    // values are shown only when `featuredPage`.
    LevelTileView(Services services, ui::Widget& parent, int slot, bool featuredPage);
    ~LevelTileView();
    LevelTileView(const LevelTileView&) = delete;
    LevelTileView& operator=(const LevelTileView&) = delete;

    // Draws a fill of the core's tile.
    void Apply(const LevelTileUpdate& update);
    void ShowRating(const CloudValue& value, const std::array<Color, 5>& starColors);
    void ShowSolvedRatio(const CloudValue& value, const std::array<Color, 5>& starColors);

    // Where the tile rests on the page and how big it is; a running shake stops there.
    void SetRest(glm::vec2 position, float scale);
    // The screen switches the tile's button with its other buttons.
    void SetButtonsActive(bool active);
    void SetVisible(bool visible) { root_.SetActive(visible); }
    // Stops the play-me shake and puts the tile back at rest.
    void StopPlayMe();

    std::function<void()> onPressed;
    std::function<void()> onDelete;
    std::function<void()> onShare;

    ui::Button& root() { return root_; }
    TweenTarget& transformTarget() { return transformTarget_; }
    bool playingPlayMe() const { return playMe_; }
    // Marks drawn by the last fill, back to front (the pool keeps its extra pictures).
    int shownMarks() const { return shownMarks_; }
    int markPoolSize() const { return static_cast<int>(marks_.size()); }

  private:
    ui::Image& MarkImage(int index);
    void DrawPreview(const LevelPreview& preview);
    void StartPlayMe();
    void PopIn(ui::Widget& widget, TweenTarget& target);
    void UpdatePressable();

    Services services_;
    bool featuredPage_;
    ui::Button& root_;
    ui::Image& waterBackground_;
    ui::Widget& preview_;
    ui::Text& levelTitleText_;
    ui::Text& levelCreatorText_;
    ui::Widget& levelClearedImage_;
    ui::Widget& levelAttemptedImage_;
    ui::Widget& levelLockedImage_;
    ui::Button& deleteButton_;
    ui::Button& shareButton_;
    ui::Widget* levelCloudInfoParent_ = nullptr;
    ui::Widget* levelRatingImage_ = nullptr;
    ui::Text* levelRatingText_ = nullptr;
    ui::Widget* levelSolvedImage_ = nullptr;
    ui::Text* levelSolvedText_ = nullptr;
    std::vector<ui::Image*> marks_;
    int shownMarks_ = 0;

    glm::vec2 restPosition_{0.0f};
    bool pressable_ = false;
    bool deletable_ = false;  // a level that no longer decodes: only its delete button works
    bool buttonsActive_ = true;
    bool playMe_ = false;
    TweenTarget transformTarget_;
    TweenTarget shakeTarget_;
    std::array<TweenTarget, 5> popTargets_;
};

}  // namespace vexlo
