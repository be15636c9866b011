/*
 * Turns the state of the attached tutorial screen into what the player sees, and passes taps on
 * the bubble's panel back to it. Attach has to come first: until then Update only advances the
 * clock and the canvas stays hidden. Update then lays out the interface and refreshes the bubble,
 * the cell marker, the button highlight and the drag finger in turn, each of them timed from a
 * start moment on the shared clock `time_`. World and window points pass through ToCanvas, so
 * positions are measured from the canvas centre with y upwards. ObservePointer must record a tap's
 * place before the panel's click arrives, because ClickAnywhere reads it.
 */
#include "game/ui/tutorial/tutorial_canvas_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/text_layout.hpp"
#include "game/art/icon_images.hpp"
#include "game/ui/fonts.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 INK{0.22f, 0.25f, 0.36f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 ACCENT{0.94f, 0.43f, 0.49f, 1.0f};
// The bubble's lines on this engine's scale (1 is the font's own spacing).
constexpr float DIALOG_LINE_SPACING = 0.95f;
// Sizes and places are paired by index: the smallest bubble sits 22% of the way from the tobble to
// the body's edge, the largest 80%.
constexpr std::array<float, 3> LITTLE_BUBBLE_SIZES = {26.0f, 36.0f, 50.0f};
constexpr std::array<float, 3> LITTLE_BUBBLE_PLACES = {0.22f, 0.5f, 0.8f};
constexpr float MARKER_RING = 190.0f;
constexpr float HAND = 150.0f;
constexpr float FINGER = 110.0f;
// The hand's picture points up; a highlight's authored angles are for a hand that points right.
constexpr float HAND_TURN = 170.0f;
// How far above its cell the marker's hand starts its fall, in canvas units.
constexpr float HAND_FALL = 110.0f;
constexpr double HIGHLIGHT_SWING = 0.5;

// Clamping lets callers pass times before the start (gives 0) or after the end (gives 1), so
// delays and finished animations need no tests of their own. Halfway, at 0.5, the result is
// already about 0.71.
float OutSine(double t) {
    return static_cast<float>(std::sin(std::clamp(t, 0.0, 1.0) * 1.5707963267948966));
}

// 0 to 1 and back in `half` seconds each way, easing out both ways.
float PingPong(double t, double half) {
    // With `half` 0.5, t = 0.25 gives about 0.71 on the way up and t = 0.75 about 0.29 on the way
    // down; t = 1 starts over at 0.
    const double cycle = std::fmod(std::max(0.0, t), 2 * half);
    return cycle < half ? OutSine(cycle / half) : 1.0f - OutSine((cycle - half) / half);
}

// The buttons whose hand UpdateHighlight turns by a quarter on a landscape canvas; the others keep
// their authored offsets and angles.
bool IsEditorTool(HighlightButton button) {
    switch (button) {
        case HighlightButton::EditorDelete:
        case HighlightButton::EditorTeleport:
        case HighlightButton::EditorNewFallingCube:
        case HighlightButton::EditorNewCube:
        case HighlightButton::EditorEndCube:
            return true;
        default:
            return false;
    }
}

ui::Image& AddImage(ui::Widget& parent, const char* name, glm::vec2 size) {
    ui::Image& image = parent.Add<ui::Image>(name);
    image.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    image.raycastTarget = false;
    return image;
}

ui::Image& AddIconImage(ui::Widget& parent, const char* name, UiIcons* icons, art::IconId id,
                        float size, glm::vec4 tint) {
    ui::Image& image = AddIcon(parent, name, icons, id, size, tint);
    image.raycastTarget = false;
    return image;
}

}  // namespace

// Members are initialised in the order the header declares them, so a parent has to be declared
// before its children there. `services_` comes after the widgets, which is why these initialisers
// read the parameter and not the member.
TutorialCanvasView::TutorialCanvasView(Services services)
    : canvas(services.ui.AddCanvas("tutorialCanvas", CANVAS_SORTING_ORDER)),
      blockRaycastsPanel(canvas.Add<ui::Button>("blockRaycastsPanel")),
      bubble(blockRaycastsPanel.Add<ui::Widget>("tobbleDialogPopup")),
      dialogBackground(AddImage(bubble, "dialogBackground", {600.0f, 200.0f})),
      dialogText(dialogBackground.Add<ui::Text>("dialogText")),
      clickOnCubePopup(canvas.Add<ui::Widget>("clickOnCubePopup")),
      circleOnCube(AddImage(clickOnCubePopup, "circleOnCube", {MARKER_RING, MARKER_RING})),
      cubePointer(AddIconImage(clickOnCubePopup, "pointer", services.icons,
                               art::IconId::PointingHand, HAND, WHITE)),
      tutorialPointer(AddIconImage(canvas, "tutorialPointer", services.icons,
                                   art::IconId::PointingHand, HAND, WHITE)),
      dragFinger(AddIconImage(canvas, "tutorialDragFinger", services.icons, art::IconId::FingerDot,
                              FINGER, WHITE)),
      services_(services) {
    // The panel covers the whole canvas without being seen, and a pressed scale of 1 keeps it and
    // the bubble inside it from changing size under a tap.
    blockRaycastsPanel.rect = ui::RectTransform::Stretched();
    blockRaycastsPanel.color = glm::vec4(0.0f);
    blockRaycastsPanel.colors.pressed = glm::vec4(1.0f);
    blockRaycastsPanel.pressedScale = 1.0f;
    blockRaycastsPanel.onClick = [this] { ClickAnywhere(); };
    bubble.rect = ui::RectTransform::Stretched();
    for (std::size_t k = 0; k < littleBubbles.size(); ++k) {
        const float side = LITTLE_BUBBLE_SIZES[k];
        ui::Image& little = AddImage(bubble, "", {side, side});
        little.color = WHITE;
        // A radius of half the side makes the square a circle.
        little.cornerRadius = side * 0.5f;
        little.outlineWidth = 4.0f;
        little.outlineColor = ACCENT;
        littleBubbles[k] = &little;
    }
    // The body is drawn over the small bubbles.
    dialogBackground.SetAsLastSibling();
    dialogBackground.color = WHITE;
    dialogBackground.cornerRadius = 56.0f;
    dialogBackground.outlineWidth = 6.0f;
    dialogBackground.outlineColor = ACCENT;
    dialogBackground.shadow =
        ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.25f}, {0.0f, -10.0f}, 0.5f, 8.0f};
    dialogText.rect = ui::RectTransform::Stretched(PADDING);
    dialogText.fontSize = FONT_SIZE;
    dialogText.color = INK;
    dialogText.horizontal = HorizontalAlignment::Center;
    dialogText.vertical = VerticalAlignment::Middle;
    dialogText.wrap = true;

    circleOnCube.color = glm::vec4(0.0f);
    circleOnCube.cornerRadius = MARKER_RING * 0.5f;
    circleOnCube.outlineWidth = 12.0f;
    circleOnCube.outlineColor = WHITE;
    // Hidden until Update finds an attached screen that is not destroyed.
    canvas.SetActive(false);
}

// The panel's click handler captures `this`, so the canvas must not outlive the view. The widget
// references all point into this canvas and the interface system must still exist here.
TutorialCanvasView::~TutorialCanvasView() {
    services_.ui.RemoveCanvas(canvas);
}

// The screen, the level interface and the widgets are kept by address, so they must stay alive for
// as long as the view is updated or tapped.
void TutorialCanvasView::Attach(LevelTutorialScreen& screen, const LevelUIManager& levelUI,
                                const LevelScreenWidgets& widgets, WorldToWindow worldToWindow,
                                std::function<Vector3()> tobbleAnchor) {
    screen_ = &screen;
    levelUI_ = &levelUI;
    widgets_ = &widgets;
    worldToWindow_ = std::move(worldToWindow);
    tobbleAnchor_ = std::move(tobbleAnchor);
}

// The test for a null `widget` matters: WidgetOf can give null for a button, and a null argument
// would then count as a match.
bool TutorialCanvasView::IsFocusedButtonObject(const ui::Widget* widget) const {
    return levelUI_ != nullptr && widgets_ != nullptr && levelUI_->buttonToFocusOn &&
           widget != nullptr && widgets_->WidgetOf(*levelUI_->buttonToFocusOn) == widget;
}

// The local point is measured from the canvas pivot, while the pictures here are anchored at the
// centre. With a pivot of 0 and a width of 1000, local x = 700 becomes 200. A point that cannot be
// converted gives the centre.
glm::vec2 TutorialCanvasView::ToCanvas(glm::vec2 window) const {
    const std::optional<glm::vec2> local = canvas.WindowToLocal(window);
    if (!local) return glm::vec2(0.0f);
    return *local - (glm::vec2(0.5f) - canvas.rect.pivot) * canvas.size();
}

// The mean of the four corners is the middle even when the widget is scaled, turned or has an
// off-centre pivot.
glm::vec2 TutorialCanvasView::WidgetCentre(const ui::Widget& widget) const {
    const auto corners = widget.WindowCorners();
    return ToCanvas((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
}

// The dialog receives the tap together with a callback that presses the highlighted button lying
// under the panel, which would otherwise keep the tap from it.
void TutorialCanvasView::ClickAnywhere() {
    if (screen_ == nullptr) return;
    screen_->Dialog().ClickAnywhere([this] {
        if (levelUI_ == nullptr || widgets_ == nullptr || !levelUI_->buttonToFocusOn) return;
        // The topmost interface objects under the pointer, the panel first: the highlighted
        // button among them takes the tap too.
        for (ui::Widget* hit : services_.ui.WidgetsAt(lastPointer_)) {
            // The hit may be a label or picture inside the button, so its parents are tried as
            // well.
            for (ui::Widget* w = hit; w != nullptr; w = w->parent()) {
                if (!IsFocusedButtonObject(w)) continue;
                auto* button = dynamic_cast<ui::Button*>(w);
                if (button != nullptr && button->pressable() && button->onClick) button->onClick();
                // The search ends here even when the button cannot be pressed, so the fallback
                // below never presses the same button a second time.
                return;
            }
        }
        // Reached when the focused button was not among the widgets hit: its rectangle in the
        // window decides instead.
        if (ui::Widget* focused = widgets_->WidgetOf(*levelUI_->buttonToFocusOn)) {
            auto* button = dynamic_cast<ui::Button*>(focused);
            if (button != nullptr && button->WindowRect().Contains(lastPointer_) &&
                button->pressable() && button->onClick) {
                button->onClick();
            }
        }
    });
}

void TutorialCanvasView::Update(float dt, double now) {
    time_ += dt;
    if (screen_ == nullptr) return;
    canvas.SetActive(!screen_->destroyed());
    if (screen_->destroyed()) return;
    // Canvas size and widget corners are read by the steps below, so the layout has to be current
    // before them.
    services_.ui.Layout();
    UpdateDialog(dt);
    UpdateMarker();
    UpdateHighlight();
    UpdateDragTrail(now);
}

void TutorialCanvasView::UpdateDialog(float) {
    const TobbleDialogPopup& dialog = screen_->Dialog();
    // Comparing the show count as well restarts the animation when a new bubble appears while the
    // phase is still the same as before.
    if (dialog.phase() != phase_ || dialog.showCount() != shownCount_) {
        phase_ = dialog.phase();
        shownCount_ = dialog.showCount();
        phaseStart_ = time_;
    }
    // While the dialog does not catch taps, the panel lets them through to whatever is below it.
    blockRaycastsPanel.raycastTarget = dialog.catchesTaps();
    bubble.SetActive(dialog.visible());
    if (!dialog.visible()) return;
    const double t = time_ - phaseStart_;
    const double d = TobbleDialogPopup::scaleDuration;
    std::array<float, 3> little{1.0f, 1.0f, 1.0f};
    float body = 1.0f;
    switch (phase_) {
        case TobbleDialogPopup::Phase::Appearing:
            // Each small bubble starts 0.05 seconds after the one before, the third at 0.1; until
            // then its time is negative and its scale 0.
            for (std::size_t k = 0; k < little.size(); ++k) little[k] = OutSine((t - 0.05 * k) / d);
            body = OutSine((t - TobbleDialogPopup::BODY_DELAY) / d);
            break;
        case TobbleDialogPopup::Phase::Swapping:
            // The body shrinks for one duration and grows back for the next, so a swap takes twice
            // `d`; the small bubbles stay at full size.
            body = t < d ? 1.0f - OutSine(t / d) : OutSine((t - d) / d);
            break;
        case TobbleDialogPopup::Phase::Hiding:
            body = 1.0f - OutSine(t / d);
            little = {body, body, body};
            break;
        default:
            break;
    }

    const LocalizationManager& localization = services_.localization;
    if (shownKey_ != dialog.textKey() || dialogText.text.empty()) {
        shownKey_ = dialog.textKey();
        dialogText.text = localization.GetLocalizedText(shownKey_);
    }
    // Font and line spacing have to be set before BubbleWidth and PreferredSize measure the text
    // with them.
    dialogText.font = FontFor(services_.fonts, localization.GetFont(true));
    dialogText.lineSpacing = DIALOG_LINE_SPACING * localization.GetLineSpacingMultiplier();

    // The bubble above the tobble, else below or beside it: always inside the screen and clear
    // of the cells the tutorial shows.
    const glm::vec2 half = canvas.size() * 0.5f;
    // An authored width of 400 asks for 600 units; on a canvas 1080 wide the limit is 1020, a
    // margin of 30 on either side.
    const float width = BubbleWidth(static_cast<float>(dialog.dialogWidth()) * WIDTH_SCALE,
                                    2.0f * (half.x - MARGIN));
    const glm::vec2 textSize = dialogText.PreferredSize(width - 2.0f * PADDING);
    const float height = textSize.y + 2.0f * PADDING;
    // Used when there is no anchor callback or the point cannot be shown in the window: the middle
    // of the screen, 15% of its height below the centre.
    glm::vec2 anchor(0.0f, -half.y * 0.3f);
    if (tobbleAnchor_ && worldToWindow_) {
        if (const auto window = worldToWindow_(tobbleAnchor_() + dialog.tobblePositionOffset())) {
            anchor = ToCanvas(*window);
        }
    }
    std::vector<ui::Rect> keepClear = KeepClear();
    // The tobble itself, under the point the bubble leads to.
    keepClear.push_back({anchor.x - TOBBLE_CLEARANCE, anchor.y - 2.0f * TOBBLE_CLEARANCE,
                         2.0f * TOBBLE_CLEARANCE, 2.0f * TOBBLE_CLEARANCE});
    // Moves a centre so that the body stays inside the margins. With a half width of 540 and a
    // body 600 wide, x is held between -210 and 210. BubbleWidth never exceeds the width between
    // the margins, which keeps the horizontal bounds in order for the clamp.
    const auto place = [&](glm::vec2 centre) {
        centre.x =
            std::clamp(centre.x, -half.x + MARGIN + width * 0.5f, half.x - MARGIN - width * 0.5f);
        centre.y =
            std::clamp(centre.y, -half.y + MARGIN + height * 0.5f, half.y - MARGIN - height * 0.5f);
        return centre;
    };
    // Only the body's box is tested; the small bubbles may cross a cell.
    const auto covers = [&](glm::vec2 centre) {
        const ui::Rect box{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        for (const ui::Rect& rect : keepClear) {
            if (!box.Intersect(rect).empty()) return true;
        }
        return false;
    };
    // Half the height is added so that the gap is measured to the body's near edge: a body 200
    // high has its centre 270 above the anchor and its lower edge 170 above. The side places use
    // half that gap and sit slightly higher than the anchor.
    const glm::vec2 above = anchor + glm::vec2(0.0f, RISE + height * 0.5f);
    const glm::vec2 below = anchor - glm::vec2(0.0f, RISE + height * 0.5f);
    const glm::vec2 right = anchor + glm::vec2(RISE * 0.5f + width * 0.5f, RISE * 0.5f);
    const glm::vec2 left = anchor + glm::vec2(-RISE * 0.5f - width * 0.5f, RISE * 0.5f);
    // A landscape screen has its room beside the board rather than above or below it.
    const bool landscape = half.x > half.y;
    // In order of preference. The second entry also replaces the first when that reaches off the
    // top, so a landscape screen then goes left and a portrait one below.
    const std::array<glm::vec2, 4> candidates =
        landscape ? std::array{above, left, right, below} : std::array{above, below, right, left};
    glm::vec2 centre = place(candidates[0]);
    // Above the tobble reaching off the top: below it instead.
    if (above.y + height * 0.5f > half.y - MARGIN) centre = place(candidates[1]);
    // Candidates are tested after being moved inside the margins, since that move can push them
    // onto a cell. If all four cover something, the choice made above stands.
    if (covers(centre)) {
        for (const glm::vec2& candidate : candidates) {
            if (!covers(place(candidate))) {
                centre = place(candidate);
                break;
            }
        }
    }
    // Size and position are those of the full-grown body; the animation touches only the scale, so
    // placement does not shift while it grows.
    dialogBackground.rect.sizeDelta = {width, height};
    dialogBackground.rect.anchoredPosition = centre;
    dialogBackground.rect.localScale = glm::vec3(body);
    // The small bubbles lead from the tobble to the body's nearest edge; to a body below, they
    // leave from the tobble's side rather than cross its face.
    if (anchor.y - TOBBLE_CLEARANCE > centre.y + height * 0.5f) {
        // The anchor may move only now that the body's place is settled; the edge and the small
        // bubbles below start from the moved point.
        anchor += glm::vec2(centre.x < anchor.x ? -TOBBLE_CLEARANCE : TOBBLE_CLEARANCE,
                            -TOBBLE_CLEARANCE);
    }
    // The end of the trail keeps away from the rounded corners, then snaps to the side facing the
    // tobble. For a body of 600 by 200 centred at (0, 300) and an anchor at (400, 0), x is held to
    // 210 and y becomes the lower edge, 200.
    glm::vec2 edge{std::clamp(anchor.x, centre.x - width * 0.35f, centre.x + width * 0.35f),
                   std::clamp(anchor.y, centre.y - height * 0.3f, centre.y + height * 0.3f)};
    if (anchor.y < centre.y - height * 0.5f) edge.y = centre.y - height * 0.5f;
    if (anchor.y > centre.y + height * 0.5f) edge.y = centre.y + height * 0.5f;
    // The anchor is level with the body, so the trail ends on its left or right side.
    if (std::fabs(anchor.y - centre.y) <= height * 0.5f) {
        edge.x = anchor.x < centre.x ? centre.x - width * 0.5f : centre.x + width * 0.5f;
    }
    for (std::size_t k = 0; k < littleBubbles.size(); ++k) {
        ui::Image& image = *littleBubbles[k];
        image.rect.anchoredPosition = anchor + (edge - anchor) * LITTLE_BUBBLE_PLACES[k];
        image.rect.localScale = glm::vec3(little[k]);
    }
}

float TutorialCanvasView::BubbleWidth(float authored, float screenWidth) {
    BubbleWidthKey key{dialogText.text, dialogText.font, dialogText.lineSpacing, authored,
                       screenWidth};
    // The bubble is updated each frame, so the text is measured again only when something that
    // affects the width has changed. A new input to the calculation must be added to the key too.
    if (bubbleWidthKey_ && *bubbleWidthKey_ == key) return bubbleWidth_;
    const float most = std::min(authored, screenWidth);
    float textWidth = most - 2.0f * PADDING;
    if (dialogText.font != nullptr) {
        const float lineWidth =
            MeasureText(*dialogText.font, dialogText.text, FONT_SIZE, dialogText.lineSpacing).x;
        const bool oneLine =
            lineWidth + 2.0f * PADDING <= std::min(authored * ONE_LINE_ALLOWANCE, screenWidth);
        textWidth = oneLine ? lineWidth
                            : SnugWidth(*dialogText.font, dialogText.text, FONT_SIZE,
                                        dialogText.lineSpacing, textWidth);
    }
    // A hair of room over the measured lines, so laying them out again wraps them the same.
    bubbleWidth_ = std::clamp(textWidth + 2.0f * PADDING + 1.0f, std::min(MIN_BODY_WIDTH, most),
                              std::max(most, std::min(authored * ONE_LINE_ALLOWANCE, screenWidth)));
    bubbleWidthKey_ = std::move(key);
    return bubbleWidth_;
}

// Reads `screen_` without a test, so it may be called only after Update has found a screen.
// Without a projection there is nothing to keep clear.
std::vector<ui::Rect> TutorialCanvasView::KeepClear() const {
    std::vector<ui::Rect> rects;
    if (!worldToWindow_) return rects;
    // About one platform around each cell, in canvas units.
    const auto around = [this, &rects](const Vector3& cell) {
        const std::optional<glm::vec2> window = worldToWindow_(cell);
        if (!window) return;
        const glm::vec2 at = ToCanvas(*window);
        const float r = CELL_CLEARANCE;
        rects.push_back({at.x - r, at.y - r, 2.0f * r, 2.0f * r});
    };
    const ClickOnCubePopup& marker = screen_->ClickOnCube();
    if (marker.shown()) around({marker.x(), 0.0f, marker.z()});
    const DragTrailDemonstration& demo = screen_->DragTrailDemo();
    if (demo.shown()) {
        const std::vector<Vector3>& path = demo.path();
        for (std::size_t k = 0; k < path.size(); ++k) {
            around(path[k]);
            if (k == 0) continue;
            // The cells between two corners of the path too.
            const float steps = std::ceil(Distance(path[k - 1], path[k]));
            // Only the points strictly between the corners: a distance of 3 adds those at one and
            // two thirds. Two equal corners give 0 steps, so the loop does not run and nothing is
            // divided by zero.
            for (float f = 1; f < steps; ++f)
                around(path[k - 1] + (path[k] - path[k - 1]) * (f / steps));
        }
    }
    return rects;
}

void TutorialCanvasView::UpdateMarker() {
    const ClickOnCubePopup& marker = screen_->ClickOnCube();
    // The clock starts only when the marker turns from hidden to shown, so the old flag has to be
    // read before the next line replaces it.
    if (marker.shown() && !markerShown_) markerStart_ = time_;
    markerShown_ = marker.shown();
    std::optional<glm::vec2> window;
    if (marker.shown() && worldToWindow_) window = worldToWindow_({marker.x(), 0.0f, marker.z()});
    clickOnCubePopup.SetActive(window.has_value());
    if (!window) return;
    const double t = time_ - markerStart_;
    const glm::vec2 cell = ToCanvas(*window);
    circleOnCube.rect.anchoredPosition = cell;
    const double period = ClickOnCubePopup::scaleDuration;
    // The ring grows from nothing to full size in each period and starts over, while its outline
    // fades from full opacity to 0.4.
    const float grow = OutSine(std::fmod(t, period) / period);
    circleOnCube.rect.localScale = glm::vec3(grow);
    circleOnCube.outlineColor.a = 1.0f - 0.6f * grow;
    // The fingertip comes down onto the cell, over and over.
    const glm::vec2 tipFromCentre{(art::POINTING_HAND_TIP.x - 0.5f) * HAND,
                                  (0.5f - art::POINTING_HAND_TIP.y) * HAND};
    // Runs from 1 to 0 in step with the ring, so the hand lands just as the ring is full.
    const float fall = 1.0f - OutSine(std::fmod(t, period) / period);
    // Taking away the tip's offset puts the fingertip on the cell rather than the middle of the
    // picture.
    cubePointer.rect.anchoredPosition = cell - tipFromCentre + glm::vec2(0.0f, HAND_FALL * fall);
    // Uses the time since the marker appeared, not the repeating one, so the hand grows in only
    // once.
    cubePointer.rect.localScale = glm::vec3(OutSine(t / 0.25));
}

void TutorialCanvasView::UpdateHighlight() {
    const std::optional<ButtonHighlight>& highlight = screen_->Highlight();
    if (highlight && !highlightShown_) highlightStart_ = time_;
    highlightShown_ = highlight.has_value();
    const ui::Widget* control = highlight && widgets_ != nullptr
                                    ? widgets_->WidgetOf(ElementOf(highlight->button))
                                    : nullptr;
    // A control hidden together with its parents gets no hand, nor does a style that asks for no
    // animation.
    const bool shown =
        control != nullptr && control->activeInHierarchy() && !highlight->style.noAnimation;
    tutorialPointer.SetActive(shown);
    if (!shown) return;
    const double t = time_ - highlightStart_;
    const glm::vec2 centre = WidgetCentre(*control);
    const float swing = PingPong(t, HIGHLIGHT_SWING);
    // A copy, because the landscape turn below must not change the screen's own highlight.
    FocusStyle style = highlight->style;
    // The editor's tools stand in a column on a landscape screen: the hand that comes down onto a
    // tool in a row comes from the side instead.
    if (canvas.size().x > canvas.size().y && IsEditorTool(highlight->button)) {
        // An offset of (0, 150), above the tool, becomes (150, 0), to its right; turning the
        // angles by the same quarter keeps the hand pointing at the tool.
        std::swap(style.startOffsetX, style.startOffsetY);
        std::swap(style.movementX, style.movementY);
        style.startAngle -= 90.0f;
        style.endAngle -= 90.0f;
    }
    const glm::vec2 p = centre + glm::vec2(style.startOffsetX, style.startOffsetY);
    const glm::vec2 movement(style.movementX, style.movementY);
    // Kept on the screen whatever the authored offset.
    const glm::vec2 room = canvas.size() * 0.5f - glm::vec2(HAND * 0.5f);
    // The hand starts at the offset plus the movement, reaches the offset itself at full swing and
    // goes back. The limit leaves half a hand's size at the screen's edges.
    tutorialPointer.rect.anchoredPosition = glm::clamp(p + movement * (1.0f - swing), -room, room);
    tutorialPointer.rect.localEulerAngles.z =
        HAND_TURN + style.startAngle + (style.endAngle - style.startAngle) * swing;
    const float grow = OutSine(t / 0.25);
    tutorialPointer.rect.localScale = {grow, grow * style.yScale, 1.0f};
}

// Two clocks are used: `now`, the level's game time, drives the path and the streak, while `time_`
// only drives the finger's growing in.
void TutorialCanvasView::UpdateDragTrail(double now) {
    const DragTrailDemonstration& demo = screen_->DragTrailDemo();
    if (demo.shown() && !fingerShown_) fingerStart_ = time_;
    fingerShown_ = demo.shown();
    std::optional<glm::vec2> window;
    DragTrailDemonstration::Pose pose;
    if (demo.shown()) {
        pose = demo.PoseAt(now);
        if (worldToWindow_) window = worldToWindow_(pose.finger);
    }
    dragFinger.SetActive(window.has_value());
    if (!demo.shown()) {
        trail_.Clear();
        return;
    }
    // Without a lifetime there is no streak: the old one is dropped and the head is still put at
    // the finger.
    if (pose.trailLifetime > 0) {
        trail_.time = static_cast<float>(pose.trailLifetime);
        trail_.MoveHead(pose.finger, now);
    } else {
        trail_.Clear();
        trail_.PlaceHead(pose.finger);
    }
    trail_.Update(now);
    // Leaves only after the streak has been updated, because it is kept in world points and does
    // not depend on the finger showing in the window.
    if (!window) return;
    dragFinger.rect.anchoredPosition = ToCanvas(*window);
    dragFinger.rect.localScale = glm::vec3(OutSine((time_ - fingerStart_) / 0.5));
}

}  // namespace vexlo
