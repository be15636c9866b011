/*
 * Shows the buttons that edit one platform's instruction and keeps them beside that platform on
 * screen. ShowPicker, HidePicker and OnPickerChanged react to the board, Refresh copies the
 * picker's state into the buttons, and Place works out position, scale and arrow angles. The open
 * and close tweens change only `openScale_`; Update has to run each frame for Place to bring that
 * value to the panel. `cube_` is set from opening until the closing tween ends, and Attach must
 * come before the first ShowPicker.
 */
#include "game/ui/level/instruction_picker_view.hpp"

#include <algorithm>
#include <cmath>

namespace vexlo {

namespace {

constexpr glm::vec4 INK{0.17f, 0.22f, 0.36f, 1.0f};
constexpr glm::vec4 REMOVE_COLOR{0.90f, 0.33f, 0.40f, 1.0f};
constexpr float ICON_INSET = 30.0f;

// Grid steps are multiplied by BUTTON_SIZE + GAP = 172, so Jump at (-1, 1) sits at (-172, 172)
// from the panel's middle.
struct Cell {
    PickerButton button;
    const char* name;
    glm::vec2 grid;  // column and row from the middle, rows up
};

// Directions sit where they point; Jump and Rewind above, remove in the middle.
constexpr Cell CELLS[] = {
    {PickerButton::Up, "upButton", {0, 1}},
    {PickerButton::Down, "downButton", {0, -1}},
    {PickerButton::Right, "rightButton", {1, 0}},
    {PickerButton::Left, "leftButton", {-1, 0}},
    {PickerButton::Jump, "jumpButton", {-1, 1}},
    {PickerButton::Rewind, "rewindButton", {1, 1}},
    {PickerButton::Remove, "removeInstructionButton", {0, 0}},
};

// The four directions share one picture, which Place turns. A null result makes the constructor
// hide the icon.
const Texture* IconFor(PickerButton button, const PickerIcons& icons) {
    switch (button) {
        case PickerButton::Up:
        case PickerButton::Down:
        case PickerButton::Right:
        case PickerButton::Left: return icons.arrow;
        case PickerButton::Jump: return icons.jump;
        case PickerButton::Rewind: return icons.rewind;
        case PickerButton::Remove: return icons.remove;
    }
    return nullptr;
}

// The grid step each direction button stands for.
std::optional<Vector3> StepOf(PickerButton button) {
    // Up and Down run along the world's z axis, Right and Left along x. The other buttons have no
    // step, so Place leaves their icons unturned.
    switch (button) {
        case PickerButton::Up: return Vector3{0, 0, 1};
        case PickerButton::Down: return Vector3{0, 0, -1};
        case PickerButton::Right: return Vector3{1, 0, 0};
        case PickerButton::Left: return Vector3{-1, 0, 0};
        default: return std::nullopt;
    }
}

}  // namespace

InstructionPickerView::InstructionPickerView(ui::Widget& parent, TweenEngine& tweens,
                                             PickerIcons icons)
    : panel(parent.Add<ui::Image>("instructionsCanvas")), parent_(parent), tweens_(tweens) {
    panel.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(PANEL_SIZE));
    // The panel itself is clear; it only keeps taps between its buttons off the board.
    panel.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    panel.SetActive(false);
    for (const Cell& cell : CELLS) {
        ui::Button& button = panel.Add<ui::Button>(cell.name);
        button.rect = ui::RectTransform::Anchored(
            {0.5f, 0.5f}, cell.grid * (BUTTON_SIZE + GAP), glm::vec2(BUTTON_SIZE));
        button.color = {1.0f, 1.0f, 1.0f, 0.96f};
        button.bottomColor = glm::vec4{0.9f, 0.92f, 0.96f, 0.96f};
        button.cornerRadius = 46.0f;
        button.shadow = ui::ShadowStyle{{0.04f, 0.16f, 0.24f, 0.35f}, {0.0f, -10.0f}, 14.0f, 0.0f};
        ui::Image& icon = button.Add<ui::Image>("");
        icon.rect = ui::RectTransform::Stretched(ICON_INSET);
        icon.texture = IconFor(cell.button, icons);
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon.color = cell.button == PickerButton::Remove ? REMOVE_COLOR : INK;
        if (icon.texture == nullptr) icon.SetActive(false);
        const PickerButton which = cell.button;
        // Looks up `cube_` when pressed, so buttons built once serve whichever platform is shown,
        // and a press with none shown does nothing.
        button.onClick = [this, which] {
            if (cube_ != nullptr) cube_->instruction.PressPickerButton(which);
        };
        buttons_[Index(cell.button)] = &button;
        icons_[Index(cell.button)] = &icon;
    }
}

// Keeps a plain pointer, so the board must outlive its use here. Without a board ShowPicker opens
// nothing.
void InstructionPickerView::Attach(Board& board, WorldToWindow worldToWindow) {
    board_ = &board;
    worldToWindow_ = std::move(worldToWindow);
}

void InstructionPickerView::ShowPicker(const Cube& cube) {
    // The hook passes a const cube, but a press has to change its instruction, so the board is
    // asked for its own cube at that position.
    cube_ = board_ != nullptr ? board_->GetCubeAtPosition(cube.position) : nullptr;
    if (cube_ == nullptr) return;
    open_ = true;
    panel.SetActive(true);
    panel.interactable = true;
    Refresh();
    Place();
    tweens_.Kill(panelTarget_);
    openScale_ = 0.0f;
    auto scale = [this](float s) { openScale_ = s; };
    auto current = [this] { return openScale_; };
    // Grows to 1.08 in 0.18 seconds, then settles at 1 in another 0.09.
    tweens_.Sequence(&panelTarget_)
        .Append(tweens_.To<float>(panelTarget_, current, scale, 1.08f, OPEN_DURATION)
                    .SetEase(Ease::OutSine))
        .Append(tweens_.To<float>(panelTarget_, current, scale, 1.0f, OPEN_DURATION * 0.5f)
                    .SetEase(Ease::InSine));
    // `openScale_` is 0 by now, so this shrinks the panel before the pop begins instead of leaving
    // it at the scale placed above.
    Place();
}

void InstructionPickerView::HidePicker(const Cube& cube) {
    // A hide for another platform is ignored, so it can't close a picker that has since moved on
    // to a new one.
    if (!open_ || cube_ == nullptr || !SamePoint(cube_->position, cube.position)) return;
    open_ = false;
    // Presses end at once, while `cube_` stays set so the shrinking panel still follows its
    // platform.
    panel.interactable = false;
    tweens_.Kill(panelTarget_);
    tweens_.Kill(pulseTarget_);
    pulsing_.reset();
    tweens_
        .To<float>(
            panelTarget_, [this] { return openScale_; }, [this](float s) { openScale_ = s; },
            0.0f, CLOSE_DURATION)
        .SetEase(Ease::InSine)
        .OnComplete([this] {
            panel.SetActive(false);
            cube_ = nullptr;
        });
}

void InstructionPickerView::OnPickerChanged(const Cube& cube) {
    if (cube_ != nullptr && SamePoint(cube_->position, cube.position)) Refresh();
}

void InstructionPickerView::Refresh() {
    if (cube_ == nullptr) return;
    const InstructionPicker& picker = cube_->instruction.picker;
    for (const Cell& cell : CELLS) {
        const PickerButtonState& state = picker[cell.button];
        ui::Button& button = *buttons_[Index(cell.button)];
        button.interactable = state.enabled;
        // A withheld button keeps its place, faded.
        // While a tutorial points at one button, the others it switched off fade a little too.
        const bool heldBack = picker.focusedButton && !state.enabled;
        button.alpha = !state.available ? 0.45f : (heldBack ? 0.6f : 1.0f);
        icons_[Index(cell.button)]->color.a =
            state.available ? 1.0f : InstructionPicker::NOT_AVAILABLE_OPACITY;
    }
    // Only a change of the highlighted button touches the pulse; otherwise every refresh would
    // start it again.
    if (picker.focusedButton != pulsing_) {
        tweens_.Kill(pulseTarget_);
        if (pulsing_) ButtonOf(*pulsing_).rect.localScale = glm::vec3(1.0f);
        pulsing_ = picker.focusedButton;
        if (pulsing_) {
            ui::Button& focused = ButtonOf(*pulsing_);
            tweens_
                .To<glm::vec3>(
                    pulseTarget_, [&focused] { return focused.rect.localScale; },
                    [&focused](glm::vec3 s) { focused.rect.localScale = s; },
                    focused.rect.localScale * InstructionPicker::FOCUS_PULSE_SCALE,
                    InstructionPicker::FOCUS_PULSE_DURATION)
                .SetEase(Ease::OutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
}

void InstructionPickerView::Update() {
    if (cube_ != nullptr) Place();
}

void InstructionPickerView::Place() {
    if (!worldToWindow_ || cube_ == nullptr) return;
    const Vector3 at = cube_->position;
    // With no window point, as for a platform behind the camera, the panel stays where it was.
    const std::optional<glm::vec2> base = worldToWindow_(at);
    if (!base) return;
    const std::optional<glm::vec2> fromPivot = parent_.WindowToLocal(*base);
    if (!fromPivot) return;
    // The panel is anchored at the parent's middle, which need not be its pivot.
    const glm::vec2 middle = (glm::vec2(0.5f) - parent_.rect.pivot) * parent_.size();
    // With a pivot of (0, 0) and a parent of 1000 by 2000, the middle is (500, 1000), so a point
    // at (600, 1200) becomes (100, 200).
    const glm::vec2 local = *fromPivot - middle;

    // Above the platform when there is room, else below it; beside it on a landscape screen,
    // where the panel is also smaller; always inside the screen.
    const glm::vec2 half(parent_.size() * 0.5f);
    const bool landscape = half.x > half.y;
    const float layoutScale = landscape ? LANDSCAPE_SCALE : 1.0f;
    // Half the panel as drawn: 266 in portrait, about 191.5 in landscape.
    const float h = PANEL_SIZE * 0.5f * layoutScale;
    glm::vec2 position;
    if (landscape) {
        position = local + glm::vec2(LIFT + h, 0.0f);
        if (position.x + h > half.x - MARGIN) position = local - glm::vec2(LIFT + h, 0.0f);
    } else {
        position = local + glm::vec2(0.0f, LIFT + h);
        // With half.y = 960 and a platform at y = 400, the panel's middle would be at 736 and its
        // top at 1002, past the limit of 936, so it goes below, to 64.
        if (position.y + h > half.y - MARGIN) position = local - glm::vec2(0.0f, LIFT + h);
    }
    // std::clamp needs its lower bound not above the upper one, so each half of the parent must be
    // at least MARGIN + h, 290 in portrait.
    position.x = std::clamp(position.x, -half.x + MARGIN + h, half.x - MARGIN - h);
    position.y = std::clamp(position.y, -half.y + MARGIN + h, half.y - MARGIN - h);
    panel.rect.anchoredPosition = position;
    // The pop and the layout scale share one field, so they are multiplied here.
    panel.rect.localScale = glm::vec3(openScale_ * layoutScale);

    // The arrows point along the board's axes as the camera shows them.
    for (const Cell& cell : CELLS) {
        const std::optional<Vector3> step = StepOf(cell.button);
        if (!step) continue;
        const std::optional<glm::vec2> tip = worldToWindow_(at + *step);
        if (!tip) continue;
        const glm::vec2 d = *tip - *base;  // window pixels, y down
        const float degrees = glm::degrees(std::atan2(-d.y, d.x));
        // Negating y turns window pixels into y up, and the picture already points up, hence the
        // 90. A step seen as (0, -40) gives 90 - 90 = 0, one seen as (40, 0) gives -90.
        icons_[Index(cell.button)]->rect.localEulerAngles.z = degrees - 90.0f;
    }
}

}  // namespace vexlo
