/*
 * Draws the speed and step buttons and keeps them in line with a RunControls object, which holds
 * the real state: a press is passed to it, and Update reads back what to show. Each button has a
 * Slot with its resting place, its wanted visibility and its tweens. ApplyLayout picks the resting
 * places for the orientation, and Show moves a slot to or from them. Until Attach is called both
 * buttons stay hidden and Update returns at once.
 */
#include "game/ui/level/run_controls_view.hpp"

#include <string>

#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

namespace {

// Teal, apart from the run's green start and orange retry, with the same white rim and lip.
constexpr glm::vec4 FACE{0.24f, 0.74f, 0.76f, 1.0f};
constexpr glm::vec4 LIP{0.09f, 0.43f, 0.47f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

ui::Button& MakeControl(ui::Widget& parent, const char* name) {
    ui::Button& button = parent.Add<ui::Button>(name);
    const glm::vec2 size(RunControlsView::SIZE);
    button.rect = ui::RectTransform::Anchored({1.0f, 0.0f}, {0.0f, 0.0f}, size);
    button.color = FACE;
    button.bottomColor = FACE * glm::vec4(0.86f, 0.86f, 0.86f, 1.0f);
    button.cornerRadius = size.x * 0.5f;
    button.outlineWidth = 8.0f;
    button.outlineColor = WHITE;
    button.shadow = ui::ShadowStyle{LIP, {0.0f, -10.0f}, 0.5f, 0.0f};
    return button;
}

// Resting places, from the bottom right corner of the safe area.
constexpr glm::vec2 PORTRAIT_SPEED{-255.0f, 350.0f};
constexpr glm::vec2 PORTRAIT_STEP{-105.0f, 350.0f};
constexpr glm::vec2 LANDSCAPE_SPEED{-95.0f, 520.0f};
constexpr glm::vec2 LANDSCAPE_STEP{-95.0f, 360.0f};
// It has to carry a button wholly out of sight. In portrait the resting height of 350 becomes 350
// - 520 = -170, which is further below the edge than the 130 a button measures.
constexpr float AWAY_DISTANCE = 520.0f;

}  // namespace

RunControlsView::RunControlsView(ui::Widget& parent, const Font* font, TweenEngine& tweens,
                                 SoundManager* sounds)
    : speedButton(MakeControl(parent, "speedButton")),
      stepButton(MakeControl(parent, "stepButton")),
      speedText(speedButton.Add<ui::Text>("speedText")),
      tweens_(tweens),
      sounds_(sounds) {
    speedText.rect = ui::RectTransform::Stretched(14.0f);
    speedText.font = font;
    speedText.FitOnOneLine(62.0f, 30.0f);
    speedText.color = WHITE;
    speedText.raycastTarget = false;
    speedText.text = "1×";
    ui::Image& icon = stepButton.Add<ui::Image>("");
    icon.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(SIZE * 0.62f));
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.SetActive(false);
    // ApplyLayout and Show reach the buttons through the slots, so these pointers must be set
    // before the calls below.
    speed_.button = &speedButton;
    step_.button = &stepButton;
    ApplyLayout(orientation_);
    for (Slot* slot : {&speed_, &step_}) Show(*slot, false, false);
}

// Only a pointer is kept, so `controls` must outlive its use here. The first Update with controls
// places the buttons without a slide; the one after each press shows the new state without waiting
// for the next frame.
void RunControlsView::Attach(RunControls& controls) {
    controls_ = &controls;
    speedButton.onClick = [this] {
        Pressed(speed_);
        controls_->CycleSpeed();
        Update();
    };
    stepButton.onClick = [this] {
        Pressed(step_);
        controls_->Step();
        Update();
    };
    Update();
}

void RunControlsView::SetStepIcon(const Texture* texture) {
    // Relies on the icon from the constructor being the step button's first child.
    auto& icon = static_cast<ui::Image&>(*stepButton.children().front());
    icon.texture = texture;
    icon.SetActive(texture != nullptr);
}

glm::vec2 RunControlsView::Away() const {
    return orientation_ == ScreenOrientation::Portrait ? glm::vec2(0.0f, -AWAY_DISTANCE)
                                                       : glm::vec2(AWAY_DISTANCE, 0.0f);
}

void RunControlsView::ApplyLayout(ScreenOrientation orientation) {
    orientation_ = orientation;
    const bool portrait = orientation == ScreenOrientation::Portrait;
    speed_.rest = portrait ? PORTRAIT_SPEED : LANDSCAPE_SPEED;
    step_.rest = portrait ? PORTRAIT_STEP : LANDSCAPE_STEP;
    for (Slot* slot : {&speed_, &step_}) {
        // A slide under way still aims at the old resting place, so it is dropped and the button
        // jumps to its new one. A button that was sliding out is hidden at once, as its `shown` is
        // already false.
        tweens_.Kill(slot->move);
        slot->button->rect.anchoredPosition = slot->rest + (slot->shown ? glm::vec2(0.0f) : Away());
        slot->button->SetActive(slot->shown);
    }
}

void RunControlsView::Show(Slot& slot, bool shown, bool animate) {
    slot.shown = shown;
    ui::Button& button = *slot.button;
    // Without this, an earlier slide out could finish later and switch off a button that has just
    // been shown again.
    tweens_.Kill(slot.move);
    const glm::vec2 target = slot.rest + (shown ? glm::vec2(0.0f) : Away());
    if (!animate) {
        button.rect.anchoredPosition = target;
        button.SetActive(shown);
        return;
    }
    button.SetActive(true);
    // A slide in starts from the full distance even when it interrupts a slide out, while a slide
    // out starts from wherever the button is. The button stays active until the slide out is
    // complete, or it would vanish before moving.
    if (shown) button.rect.anchoredPosition = slot.rest + Away();
    tweens_
        .To<glm::vec2>(
            slot.move, [&button] { return button.rect.anchoredPosition; },
            [&button](glm::vec2 p) { button.rect.anchoredPosition = p; }, target, SLIDE_DURATION)
        .SetEase(shown ? Ease::OutSine : Ease::InSine)
        .OnComplete([&button, shown] { button.SetActive(shown); });
}

void RunControlsView::Pressed(Slot& slot) {
    // A quick second press ends the pulse still running, so that two tweens don't pull at the same
    // scale.
    tweens_.Kill(slot.pulse);
    MotionUtils::TweenScaleAndBack(tweens_, slot.pulse, *slot.button, 1.0f, true);
    if (sounds_ != nullptr) sounds_->PlayButtonSound();
}

void RunControlsView::Update() {
    if (controls_ == nullptr) return;
    const RunControls& controls = *controls_;
    const bool animate = !first_;
    first_ = false;
    // Show is called only on a change; calling it each frame would start the slide over and over.
    if (controls.SpeedShown() != speed_.shown) Show(speed_, controls.SpeedShown(), animate);
    if (controls.StepShown() != step_.shown) Show(step_, controls.StepShown(), animate);
    speedButton.interactable = controls.SpeedPressable();
    stepButton.interactable = controls.StepPressable();
    speedText.text = std::to_string(controls.Speed()) + "×";
}

}  // namespace vexlo
