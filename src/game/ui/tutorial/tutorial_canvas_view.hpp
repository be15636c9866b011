// The tutorials as the player sees them, on a canvas of their own above the level screen: the
// tobble's speech bubble with its three small bubbles and the panel that catches taps while it
// blocks, the ring and hand on a marked cell, the hand beside a highlighted button, and the finger
// of the drag demonstration with the streak it leaves on the board. It draws the state of the
// level's tutorial screen and hands taps on the bubble back to it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/i18n/localization_manager.hpp"
#include "core/input/trajectory_trail.hpp"
#include "core/tutorial/level_tutorial_screen.hpp"
#include "core/ui/level/level_ui_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/level/level_screen_widgets.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

class TutorialCanvasView final {
  public:
    static constexpr int CANVAS_SORTING_ORDER = 40;
    // Canvas units per unit of a dialog's authored width.
    static constexpr float WIDTH_SCALE = 1.5f;
    static constexpr float FONT_SIZE = 52.0f;
    static constexpr float PADDING = 44.0f;
    static constexpr float MARGIN = 30.0f;
    // Between the tobble's anchor point and the bubble's body.
    static constexpr float RISE = 170.0f;
    // How far around a cell the tutorial shows the bubble keeps away, in canvas units.
    static constexpr float CELL_CLEARANCE = 90.0f;
    static constexpr float TOBBLE_CLEARANCE = 70.0f;
    // A text that fits on one line in this much more than its authored width takes that line.
    static constexpr float ONE_LINE_ALLOWANCE = 1.25f;
    // The narrowest body, so its rounded corners stay round.
    static constexpr float MIN_BODY_WIDTH = 240.0f;

    struct Services {
        ui::UiSystem& ui;
        const LocalizationManager& localization;
        const FontRegistry* fonts = nullptr;
        UiIcons* icons = nullptr;
    };
    // Where a world point shows in the window, in pixels; none behind the camera.
    using WorldToWindow = std::function<std::optional<glm::vec2>(const Vector3&)>;

    explicit TutorialCanvasView(Services services);
    ~TutorialCanvasView();
    TutorialCanvasView(const TutorialCanvasView&) = delete;
    TutorialCanvasView& operator=(const TutorialCanvasView&) = delete;

    // `tobbleAnchor` is the world point the bubble points at.
    void Attach(LevelTutorialScreen& screen, const LevelUIManager& levelUI,
                const LevelScreenWidgets& widgets, WorldToWindow worldToWindow,
                std::function<Vector3()> tobbleAnchor);
    // Lays the canvas out like the level screen's.
    void SetReferenceResolution(glm::vec2 reference) { canvas.referenceResolution = reference; }
    // Every frame, after the level's update; `now` is the level's game time.
    void Update(float dt, double now);
    // Every pointer event, before the interface takes it: where a tap on the bubble landed.
    void ObservePointer(glm::vec2 window) { lastPointer_ = window; }

    // The level-screen control the tutorial highlights is this widget.
    bool IsFocusedButtonObject(const ui::Widget* widget) const;
    // The streak of the drag demonstration, in world points, for the board's drawing.
    const TrajectoryTrail& DragTrail() const { return trail_; }

    ui::Canvas& canvas;
    ui::Button& blockRaycastsPanel;
    ui::Widget& bubble;
    std::array<ui::Image*, 3> littleBubbles{};
    ui::Image& dialogBackground;
    ui::Text& dialogText;
    ui::Widget& clickOnCubePopup;
    ui::Image& circleOnCube;
    ui::Image& cubePointer;
    ui::Image& tutorialPointer;
    ui::Image& dragFinger;

  private:
    glm::vec2 ToCanvas(glm::vec2 window) const;
    glm::vec2 WidgetCentre(const ui::Widget& widget) const;
    void ClickAnywhere();
    void UpdateDialog(float dt);
    // The body's width for its text: the text's own width when its lines fit unwrapped within the
    // allowance, else the narrowest width that wraps it into as few lines as `authored` does.
    float BubbleWidth(float authored, float screenWidth);
    // The cells the tutorial shows now (the marker, the demonstration's path), as canvas
    // rectangles the bubble must not cover.
    std::vector<ui::Rect> KeepClear() const;
    void UpdateMarker();
    void UpdateHighlight();
    void UpdateDragTrail(double now);

    Services services_;
    LevelTutorialScreen* screen_ = nullptr;
    const LevelUIManager* levelUI_ = nullptr;
    const LevelScreenWidgets* widgets_ = nullptr;
    WorldToWindow worldToWindow_;
    std::function<Vector3()> tobbleAnchor_;
    glm::vec2 lastPointer_{0.0f};
    double time_ = 0;

    // The bubble's own clock: when the present bubble began to appear, swap or hide.
    int shownCount_ = 0;
    TobbleDialogPopup::Phase phase_ = TobbleDialogPopup::Phase::Hidden;
    double phaseStart_ = 0;
    std::string shownKey_;
    struct BubbleWidthKey {
        std::string text;
        const Font* font = nullptr;
        float lineSpacing = 0.0f, authored = 0.0f, screenWidth = 0.0f;
        friend bool operator==(const BubbleWidthKey&, const BubbleWidthKey&) = default;
    };
    std::optional<BubbleWidthKey> bubbleWidthKey_;
    float bubbleWidth_ = 0.0f;
    double markerStart_ = 0;
    bool markerShown_ = false;
    double highlightStart_ = 0;
    bool highlightShown_ = false;
    double fingerStart_ = 0;
    bool fingerShown_ = false;
    TrajectoryTrail trail_;
};

}  // namespace vexlo
