/*
 * Builds the level screen's widgets, lays them out per orientation and animates them by tweening
 * their rects. A slot per element keeps its widget, its resting place, its offset while away and
 * separate move, scale and turn tweens, so a pulse can run during a slide. The constructor fills
 * the slots and runs a first layout, which gives animations a resting place to work from. Play
 * then picks a helper by animation kind, and the helpers that move an element store its final
 * offset in the slot before moving it. ApplyLayout reads that offset later, so an element that has
 * slid out stays out when the window changes.
 */
#include "game/ui/level/level_screen_widgets.hpp"

#include <algorithm>
#include <cmath>

#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 INK{0.17f, 0.22f, 0.36f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// The face colour, and the colour of the hard shadow dropped 12 units below it, which reads as the
// button's raised edge.
struct ButtonStyle {
    glm::vec4 color;
    glm::vec4 lip;
};

constexpr ButtonStyle START_STYLE{{0.44f, 0.80f, 0.27f, 1.0f}, {0.20f, 0.47f, 0.13f, 1.0f}};
constexpr ButtonStyle RETRY_STYLE{{1.00f, 0.66f, 0.22f, 1.0f}, {0.66f, 0.36f, 0.08f, 1.0f}};
constexpr ButtonStyle BACK_STYLE{{0.94f, 0.43f, 0.49f, 1.0f}, {0.55f, 0.16f, 0.22f, 1.0f}};
constexpr ButtonStyle CLEAR_STYLE{{0.58f, 0.56f, 0.93f, 1.0f}, {0.29f, 0.27f, 0.60f, 1.0f}};
constexpr ButtonStyle HINTS_STYLE{{1.00f, 0.83f, 0.27f, 1.0f}, {0.70f, 0.50f, 0.08f, 1.0f}};
constexpr ButtonStyle SHARE_STYLE{{0.32f, 0.64f, 0.96f, 1.0f}, {0.13f, 0.35f, 0.62f, 1.0f}};

ui::Button& AddButton(ui::Widget& parent, const char* name, glm::vec2 size,
                      const ButtonStyle& style) {
    ui::Button& button = parent.Add<ui::Button>(name);
    button.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    button.color = style.color;
    // The lower edge is 14% darker, so a green of 0.80 becomes 0.688; the last factor is 1 to
    // leave alpha alone.
    button.bottomColor = style.color * glm::vec4(0.86f, 0.86f, 0.86f, 1.0f);
    // Half the shorter side rounds the ends fully: 170 by 170 becomes a circle, 400 by 190 a pill
    // with radius 95.
    button.cornerRadius = std::min(size.x, size.y) * 0.5f;
    button.outlineWidth = 9.0f;
    button.outlineColor = WHITE;
    button.shadow = ui::ShadowStyle{style.lip, {0.0f, -12.0f}, 0.5f, 0.0f};
    // The picture fills the middle of the button; it stays hidden until one is given.
    ui::Image& icon = button.Add<ui::Image>("");
    const float side = std::min(size.x, size.y) * 0.56f;
    icon.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(side));
    icon.preserveAspect = true;
    // The picture lies over the button's middle, so it is kept from catching the presses meant for
    // the button.
    icon.raycastTarget = false;
    icon.SetActive(false);
    return button;
}

// Takes the button's first child to be the picture AddButton put there. The cast is unchecked, so
// a button built another way, or one with a child placed before the picture, must not be passed. A
// null texture hides the picture.
void SetIcon(ui::Button& button, const Texture* texture) {
    auto& icon = static_cast<ui::Image&>(*button.children().front());
    icon.texture = texture;
    icon.SetActive(texture != nullptr);
}

// The field starts out closed to typing and serves as a label until its interactable flag is set.
// Its centred position is provisional, because ApplyLayout sets anchor and position.
ui::InputField& AddField(ui::Widget& parent, const char* name, const Font* font, float fontSize,
                         glm::vec2 size) {
    ui::InputField& field = parent.Add<ui::InputField>(name);
    field.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    field.font = font;
    field.fontSize = fontSize;
    field.color = {1.0f, 1.0f, 1.0f, 0.88f};
    field.cornerRadius = size.y * 0.5f;
    field.textColor = INK;
    field.interactable = false;
    return field;
}

ui::Text& AddMessage(ui::Widget& parent, const char* name, const Font* font, glm::vec2 size,
                     glm::vec4 outline) {
    ui::Text& text = parent.Add<ui::Text>(name);
    text.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    text.font = font;
    text.fontSize = 112.0f;
    // Long translations shrink from 112 down to 48 before they run out of room.
    text.autoShrink = true;
    text.minFontSize = 48.0f;
    text.color = WHITE;
    text.outline = ui::TextOutline{12.0f, outline};
    return text;
}

// The cleared banner: a ribbon behind the text. The group carries no name, so the text keeps
// its plain path.
ui::Text& AddClearedBanner(ui::Widget& parent, const Font* font) {
    // The constructor finds this group as the text's parent and registers it as the moving widget.
    // The text must stay its direct child, or the ribbon would be left behind.
    ui::Widget& group = parent.Add<ui::Widget>("");
    group.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 230.0f});
    ui::Image& ribbon = group.Add<ui::Image>("");
    ribbon.rect = ui::RectTransform::Stretched();
    ribbon.color = {1.0f, 0.84f, 0.30f, 1.0f};
    ribbon.bottomColor = glm::vec4{0.98f, 0.62f, 0.18f, 1.0f};
    ribbon.cornerRadius = 70.0f;
    ribbon.outlineWidth = 10.0f;
    ribbon.outlineColor = WHITE;
    ribbon.shadow = ui::ShadowStyle{{0.62f, 0.34f, 0.06f, 1.0f}, {0.0f, -14.0f}, 0.5f, 0.0f};
    ribbon.raycastTarget = false;
    ui::Text& text = AddMessage(group, "levelClearedText", font, {780.0f, 190.0f},
                                {0.62f, 0.34f, 0.06f, 1.0f});
    // Replaces the rect AddMessage set, so the size passed above has no effect; the text now
    // follows the group's size.
    text.rect = ui::RectTransform::Stretched(24.0f);
    text.fontSize = 104.0f;
    return text;
}

// Returns the text, not the badge: the constructor reaches the badge as the text's parent, and
// SetIcons reaches the arrow as the badge's first child. Keep the text directly under the badge
// and add the arrow before it.
ui::Text& AddInstructionsBadge(ui::Widget& parent, const Font* font) {
    ui::Image& badge = parent.Add<ui::Image>("");
    badge.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, {196.0f, 124.0f});
    badge.color = {1.0f, 1.0f, 1.0f, 0.88f};
    badge.cornerRadius = 62.0f;
    badge.raycastTarget = false;
    // A small arrow says what is counted: the instructions placed.
    ui::Image& icon = badge.Add<ui::Image>("");
    icon.rect = ui::RectTransform::Anchored({0.0f, 0.5f}, {58.0f, 0.0f}, {64.0f, 64.0f});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.color = INK;
    icon.SetActive(false);
    ui::Text& text = badge.Add<ui::Text>("instructionsNumberText");
    text.rect = ui::RectTransform::Anchored({1.0f, 0.5f}, {-62.0f, 0.0f}, {100.0f, 100.0f});
    text.font = font;
    text.fontSize = 76.0f;
    text.autoShrink = true;
    text.wrap = false;
    text.color = INK;
    text.text = std::to_string(0);
    return text;
}

// The vector from the resting place to the off-screen place, with y pointing up. The same side
// serves for coming in and for leaving: Left with 400 gives {-400, 0}.
glm::vec2 Offset(AppearFrom appearFrom, float distance) {
    switch (appearFrom) {
        case AppearFrom::Left: return {-distance, 0.0f};
        case AppearFrom::Right: return {distance, 0.0f};
        case AppearFrom::Top: return {0.0f, distance};
        case AppearFrom::Bottom: return {0.0f, -distance};
    }
    return {0.0f, 0.0f};
}

// The anchor is a fraction of the canvas, {0, 0} being bottom left and {1, 1} top right; the
// position is counted from there in canvas units.
struct Placement {
    glm::vec2 anchor;
    glm::vec2 position;
};

// Resting places: corners for the round buttons, the middle of the top and bottom edges for the
// title and the start button in portrait; in landscape the start button and the title move to
// the sides, leaving the middle to the board.
Placement PlacementOf(LevelUiElement element, ScreenOrientation orientation) {
    const bool portrait = orientation == ScreenOrientation::Portrait;
    switch (element) {
        case LevelUiElement::LevelTitle:
            return portrait ? Placement{{0.5f, 1.0f}, {0.0f, -110.0f}}
                            : Placement{{0.0f, 1.0f}, {610.0f, -110.0f}};
        case LevelUiElement::LevelCreator:
            return portrait ? Placement{{0.5f, 1.0f}, {0.0f, -222.0f}}
                            : Placement{{0.0f, 1.0f}, {610.0f, -222.0f}};
        case LevelUiElement::HintsButton: return {{1.0f, 1.0f}, {-120.0f, -118.0f}};
        case LevelUiElement::BackButton: return {{0.0f, 0.0f}, {125.0f, 140.0f}};
        case LevelUiElement::ClearButton:
            return portrait ? Placement{{1.0f, 0.0f}, {-125.0f, 140.0f}}
                            : Placement{{1.0f, 0.0f}, {-660.0f, 140.0f}};
        // These five share one spot. Start and retry turn over in place, and the middle button's
        // moves are measured from the start button's position, which only works while their
        // anchors agree.
        case LevelUiElement::StartButton:
        case LevelUiElement::RetryButton:
        case LevelUiElement::NextButton:
        case LevelUiElement::BackButton2:
        case LevelUiElement::ShareButton:
            return portrait ? Placement{{0.5f, 0.0f}, {0.0f, 150.0f}}
                            : Placement{{1.0f, 0.0f}, {-330.0f, 150.0f}};
        case LevelUiElement::LevelFailedText:
        case LevelUiElement::LevelClearedText:
            return portrait ? Placement{{0.5f, 1.0f}, {0.0f, -470.0f}}
                            : Placement{{0.5f, 1.0f}, {355.0f, -125.0f}};
        // Elements without an entry fall to the centre. Those registered through AddElement bring
        // their own placements, which override this one.
        default: break;
    }
    return {{0.5f, 0.5f}, {0.0f, 0.0f}};
}


// The badge of the instruction count rests in the corner opposite the hints button.
constexpr Placement BADGE_PLACEMENT{{0.0f, 1.0f}, {128.0f, -118.0f}};

Ease EaseOf(UiEase ease) {
    switch (ease) {
        case UiEase::Linear: return Ease::Linear;
        case UiEase::OutSine: return Ease::OutSine;
        case UiEase::InSine: return Ease::InSine;
        case UiEase::OutBounce: return Ease::OutBounce;
    }
    return Ease::OutSine;
}

bool IsMessage(LevelUiElement element) {
    return element == LevelUiElement::LevelFailedText || element == LevelUiElement::LevelClearedText;
}

}  // namespace

// The reference members are initialized in the order the class declares them, so that order also
// decides the order in which the widgets are added to the parent. Reordering the fields would
// change it.
LevelScreenWidgets::LevelScreenWidgets(ui::Widget& parent, const Font* font, TweenEngine& tweens)
    : levelTitleInputField(AddField(parent, "levelTitleInputField", font, 60.0f, {600.0f, 124.0f})),
      levelCreatorInputField(
          AddField(parent, "levelCreatorInputField", font, 44.0f, {480.0f, 80.0f})),
      backButton(AddButton(parent, "backButton", {170.0f, 170.0f}, BACK_STYLE)),
      startButton(AddButton(parent, "startButton", {400.0f, 190.0f}, START_STYLE)),
      retryButton(AddButton(parent, "retryButton", {400.0f, 190.0f}, RETRY_STYLE)),
      nextButton(AddButton(parent, "nextButton", {230.0f, 230.0f}, START_STYLE)),
      backButton2(AddButton(parent, "backButton2", {230.0f, 230.0f}, BACK_STYLE)),
      shareButton(AddButton(parent, "shareButton", {230.0f, 230.0f}, SHARE_STYLE)),
      clearButton(AddButton(parent, "clearButton", {170.0f, 170.0f}, CLEAR_STYLE)),
      hintsButton(AddButton(parent, "hintsButton", {160.0f, 160.0f}, HINTS_STYLE)),
      levelFailedText(AddMessage(parent, "levelFailedText", font, {1000.0f, 300.0f},
                                 {0.52f, 0.12f, 0.2f, 1.0f})),
      levelClearedText(AddClearedBanner(parent, font)),
      instructionsNumberText(AddInstructionsBadge(parent, font)),
      tweens_(tweens) {
    using E = LevelUiElement;
    // Elements not listed keep a null widget in their slot, which ApplyLayout and Play skip until
    // AddElement fills it.
    const std::pair<E, ui::Widget*> widgets[] = {
        {E::LevelTitle, &levelTitleInputField},
        {E::LevelCreator, &levelCreatorInputField},
        {E::BackButton, &backButton},
        {E::StartButton, &startButton},
        {E::RetryButton, &retryButton},
        {E::NextButton, &nextButton},
        {E::BackButton2, &backButton2},
        {E::ShareButton, &shareButton},
        {E::ClearButton, &clearButton},
        {E::HintsButton, &hintsButton},
        {E::LevelFailedText, &levelFailedText},
        // The banner and the badge move as a whole.
        {E::LevelClearedText, levelClearedText.parent()},
    };
    for (const auto& [element, widget] : widgets) {
        Slot& slot = SlotOf(element);
        slot.widget = widget;
        // Taken before any animation can change the scale, so a pulse has a true size to return
        // to. Only x is read, so the scale is taken to be uniform.
        slot.baseScale = widget->rect.localScale.x;
    }
    // The badge is no LevelUiElement; it uses the extra slot after the last element.
    slots_[BADGE].widget = instructionsNumberText.parent();
    // Of the buttons sharing the start button's spot, only start itself is active at first.
    for (ui::Button* button : {&nextButton, &backButton2, &shareButton}) button->SetActive(false);
    retryButton.SetActive(false);
    // The messages wait off screen.
    SlotOf(E::LevelFailedText).away = {-MessageOffset(E::LevelFailedText), 0.0f};
    // The failure text waits on the left, the banner on the right. Resting places are still zero
    // here, so both distances come out at the 1500 minimum; the layout below works them out again
    // and keeps only the sign.
    SlotOf(E::LevelClearedText).away = {MessageOffset(E::LevelClearedText), 0.0f};
    // Uses the default 1080 by 1920 canvas until the real size is passed to ApplyLayout.
    ApplyLayout(ScreenOrientation::Portrait, canvasSize_);
}

// The enum value is the array index and is not checked, so it must be below
// LEVEL_UI_ELEMENT_COUNT.
LevelScreenWidgets::Slot& LevelScreenWidgets::SlotOf(LevelUiElement element) {
    return slots_[static_cast<std::size_t>(element)];
}

const LevelScreenWidgets::Slot& LevelScreenWidgets::SlotOf(LevelUiElement element) const {
    return slots_[static_cast<std::size_t>(element)];
}

// For the cleared text this is the whole banner, not the text widget.
ui::Widget* LevelScreenWidgets::WidgetOf(LevelUiElement element) const {
    return SlotOf(element).widget;
}

// Counted from the element's anchor, not from a canvas corner; zero for an element that has no
// widget.
glm::vec2 LevelScreenWidgets::NormalPosition(LevelUiElement element) const {
    return SlotOf(element).normalPosition;
}

ScreenOrientation LevelScreenWidgets::OrientationFor(glm::vec2 canvasSize) {
    // A square canvas counts as portrait.
    return canvasSize.x > canvasSize.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

// Adds the distance from the centre anchor to the canvas edge, the resting offset, half the
// message and a 40 unit margin. The banner on a 1920 wide landscape canvas needs 960 + 355 + 430 +
// 40 = 1785, more than 1500. The width is taken unscaled, so the smaller landscape messages get
// some room to spare. The slot must already have its widget.
float LevelScreenWidgets::MessageOffset(LevelUiElement element) const {
    const Slot& slot = SlotOf(element);
    const float width = slot.widget->rect.sizeDelta.x;
    return std::max(MESSAGE_OFFSET, canvasSize_.x * 0.5f + std::fabs(slot.normalPosition.x) +
                                        width * 0.5f + 40.0f);
}

// Stores the orientation and canvas size first, because MessageOffset and SlideOffset read the
// stored size.
void LevelScreenWidgets::ApplyLayout(ScreenOrientation orientation, glm::vec2 canvasSize) {
    orientation_ = orientation;
    canvasSize_ = canvasSize;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        Slot& slot = slots_[k];
        if (slot.widget == nullptr) continue;
        const LevelUiElement element = static_cast<LevelUiElement>(k);
        Placement placement = k == BADGE ? BADGE_PLACEMENT : PlacementOf(element, orientation);
        // Filled only for elements that came through AddElement; for the others the table's
        // placement stands.
        const std::optional<ElementPlacement>& own =
            orientation == ScreenOrientation::Portrait ? slot.portrait : slot.landscape;
        if (own) placement = {own->anchor, own->position};
        // A move under way keeps its course relative to the old resting place.
        const glm::vec2 fromRest = slot.widget->rect.anchoredPosition - slot.normalPosition;
        const bool moving = tweens_.IsTweening(slot.move);
        // With both anchors at one point, sizeDelta is the widget's actual size, which
        // MessageOffset and SlideOffset rely on.
        slot.widget->rect.anchorMin = slot.widget->rect.anchorMax = placement.anchor;
        slot.normalPosition = placement.position;
        // The badge's index is no valid element, so it is ruled out before IsMessage is asked.
        if (k != BADGE && IsMessage(element)) {
            // On a landscape screen the board is smaller, and so are the messages over it.
            slot.widget->rect.localScale =
                glm::vec3(orientation == ScreenOrientation::Landscape ? LANDSCAPE_MESSAGE_SCALE : 1.0f);
            // Zero means the message is on screen and stays there. Otherwise the distance is
            // redone for the new canvas and the side kept: a failure text at -1500 goes to -2175
            // on a 2560 wide landscape canvas (1280 + 355 + 500 + 40). This needs the new resting
            // place, set above.
            if (slot.away.x != 0.0f) slot.away.x = std::copysign(MessageOffset(element), slot.away.x);
        }
        slot.widget->rect.anchoredPosition = slot.normalPosition + (moving ? fromRest : slot.away);
    }
}

// Tweens the anchored position to an absolute target, not by an offset. The lambdas hold the
// widget by reference, so it must outlive the tween.
void LevelScreenWidgets::MoveTo(Slot& slot, glm::vec2 position, const UiAnimation& animation) {
    ui::Widget& widget = *slot.widget;
    // Ends the earlier move first, or two tweens would write the same position each frame.
    tweens_.Kill(slot.move);
    tweens_
        .To<glm::vec2>(
            slot.move, [&widget] { return widget.rect.anchoredPosition; },
            [&widget](glm::vec2 p) { widget.rect.anchoredPosition = p; }, position,
            static_cast<float>(animation.duration))
        .SetEase(EaseOf(animation.ease))
        .SetDelay(static_cast<float>(animation.delay));
}

glm::vec2 LevelScreenWidgets::SlideOffset(const Slot& slot, AppearFrom direction) const {
    // A portrait placement marks an element added from outside; the screen's own elements move a
    // fixed 400.
    if (!slot.portrait) return Offset(direction, SLIDE_OFFSET);
    // An element added from outside may rest far from the side it leaves by: it goes all the way
    // out of the canvas.
    const ui::RectTransform& rect = slot.widget->rect;
    // The scaled size is what shows on screen, so the scale counts towards the distance.
    const glm::vec2 half = rect.sizeDelta * rect.localScale.x * 0.5f;
    // The element's position measured from the canvas's bottom left corner.
    const glm::vec2 at = rect.anchorMin * canvasSize_ + slot.normalPosition;
    float distance = SLIDE_OFFSET;
    switch (direction) {
        case AppearFrom::Left: distance = at.x + half.x; break;
        case AppearFrom::Right: distance = canvasSize_.x - at.x + half.x; break;
        case AppearFrom::Top: distance = canvasSize_.y - at.y + half.y; break;
        case AppearFrom::Bottom: distance = at.y + half.y; break;
    }
    // The extra 60 leaves a gap past the edge. A 200 wide element centred on a 1080 wide canvas
    // leaves to the left by 540 + 100 + 60 = 700, while one close to the edge still moves at least
    // 400.
    return Offset(direction, std::max(SLIDE_OFFSET, distance + 60.0f));
}

void LevelScreenWidgets::Slide(Slot& slot, const UiAnimation& animation) {
    const glm::vec2 offset = SlideOffset(slot, animation.direction);
    switch (animation.kind) {
        case UiAnimationKind::SlideIn:
            slot.away = glm::vec2(0.0f);
            // Jumps to the outer place at once, even if the element was already on screen, and
            // waits there through any delay.
            slot.widget->rect.anchoredPosition = slot.normalPosition + offset;
            MoveTo(slot, slot.normalPosition, animation);
            break;
        case UiAnimationKind::SlideOut:
            slot.away = offset;
            MoveTo(slot, slot.normalPosition + offset, animation);
            break;
        case UiAnimationKind::Park:
            // Without this, a slide still running would carry the parked element away again.
            tweens_.Kill(slot.move);
            slot.away = offset;
            slot.widget->rect.anchoredPosition = slot.normalPosition + offset;
            break;
        default:
            break;
    }
}

void LevelScreenWidgets::Flip(LevelUiElement from, LevelUiElement to, float halfDuration) {
    Slot& a = SlotOf(from);
    Slot& b = SlotOf(to);
    ui::Widget& first = *a.widget;
    ui::Widget& second = *b.widget;
    auto turn = [this, halfDuration](Slot& slot, float y) {
        ui::Widget& widget = *slot.widget;
        return tweens_.To<float>(
            slot.turn, [&widget] { return widget.rect.localEulerAngles.y; },
            [&widget](float angle) { widget.rect.localEulerAngles.y = angle; }, y, halfDuration);
    };
    // A flip may interrupt an earlier one, so both turns are stopped and both angles set afresh.
    tweens_.Kill(a.turn);
    tweens_.Kill(b.turn);
    first.rect.localEulerAngles.y = 0.0f;
    // The other face waits edge-on, so whenever it is switched on it cannot be seen yet.
    second.rect.localEulerAngles.y = -90.0f;
    // The first face is laid flat again once edge-on, ready for the flip back. The callback refers
    // to this object's slots, so the object must live until the flip ends.
    turn(a, 90.0f).OnComplete([&first, &b, turn] {
        first.rect.localEulerAngles.y = 0.0f;
        turn(b, 0.0f);
    });
}

void LevelScreenWidgets::MessageMove(const UiAnimation& animation) {
    Slot& slot = SlotOf(animation.element);
    // The sides match the constructor's: the failure text comes and goes on the left, the banner
    // on the right.
    const float side = animation.element == LevelUiElement::LevelFailedText ? -1.0f : 1.0f;
    const glm::vec2 off{side * MessageOffset(animation.element), 0.0f};
    switch (animation.kind) {
        case UiAnimationKind::TextOffScreen:
            tweens_.Kill(slot.move);
            slot.away = off;
            slot.widget->rect.anchoredPosition = slot.normalPosition + off;
            break;
        // Sets no starting place, unlike SlideIn: the message travels from wherever it is, so it
        // has to be off screen beforehand for the entrance to be seen.
        case UiAnimationKind::TextIn:
            slot.away = glm::vec2(0.0f);
            MoveTo(slot, slot.normalPosition, animation);
            break;
        case UiAnimationKind::TextOut:
            slot.away = off;
            MoveTo(slot, slot.normalPosition + off, animation);
            break;
        default:
            break;
    }
}

void LevelScreenWidgets::MiddleButton(const UiAnimation& animation) {
    Slot& slot = SlotOf(animation.element);
    ui::Widget& widget = *slot.widget;
    const float duration = static_cast<float>(animation.duration);
    // Runs beside the move on its own tween target. Pulse uses the same target, so a pulse in
    // progress is ended here rather than left to fight over the scale.
    auto scaleTo = [this, &slot, &widget, duration](float scale, float delay) {
        tweens_.Kill(slot.scale);
        tweens_
            .To<glm::vec3>(
                slot.scale, [&widget] { return widget.rect.localScale; },
                [&widget](glm::vec3 s) { widget.rect.localScale = s; }, glm::vec3(scale), duration)
            .SetDelay(delay);
    };
    const glm::vec2 start = SlotOf(LevelUiElement::StartButton).normalPosition;
    switch (animation.kind) {
        // The button grows from nothing while it rises 250 units, from y 150 to 400. The rise is
        // stored as its offset, so a later layout keeps it raised.
        case UiAnimationKind::MiddleButtonShow:
            widget.rect.anchoredPosition = slot.normalPosition;
            widget.rect.localScale = glm::vec3(0.0f);
            slot.away = {0.0f, MIDDLE_BUTTON_RISE};
            MoveTo(slot, slot.normalPosition + slot.away, animation);
            // Grows to the start button's scale, with the same delay as the rise so both begin
            // together.
            scaleTo(SlotOf(LevelUiElement::StartButton).baseScale,
                    static_cast<float>(animation.delay));
            break;
        // Sinks back to the start button's spot while shrinking to nothing.
        case UiAnimationKind::MiddleButtonHide:
            slot.away = start - slot.normalPosition;
            MoveTo(slot, start, animation);
            scaleTo(0.0f, 0.0f);
            break;
        // Drops to 400 below the start button's spot, from y 400 to -250, and keeps its size.
        case UiAnimationKind::MiddleButtonLeave:
            slot.away = start - slot.normalPosition + glm::vec2(0.0f, -SLIDE_OFFSET);
            MoveTo(slot, slot.normalPosition + slot.away, animation);
            break;
        default:
            break;
    }
}

// The slot keeps a pointer, so the widget must outlive this object's use of it. The full layout is
// run again, which overwrites the anchors and position the widget came with.
void LevelScreenWidgets::AddElement(LevelUiElement element, ui::Widget& widget,
                                    ElementPlacement portrait, ElementPlacement landscape) {
    Slot& slot = SlotOf(element);
    slot.widget = &widget;
    slot.baseScale = widget.rect.localScale.x;
    slot.portrait = portrait;
    slot.landscape = landscape;
    ApplyLayout(orientation_, canvasSize_);
}

// The button gets no slot here, so it stays out of layouts and animations until it is passed to
// AddElement.
ui::Button& LevelScreenWidgets::AddRoundButton(ui::Widget& parent, const char* name,
                                               glm::vec2 size, glm::vec4 color, glm::vec4 lip) {
    return AddButton(parent, name, size, ButtonStyle{color, lip});
}

void LevelScreenWidgets::SetIcons(const LevelButtonIcons& icons) {
    SetIcon(startButton, icons.play);
    SetIcon(retryButton, icons.retry);
    SetIcon(nextButton, icons.next);
    SetIcon(backButton, icons.back);
    SetIcon(backButton2, icons.back);
    SetIcon(shareButton, icons.share);
    SetIcon(clearButton, icons.clear);
    SetIcon(hintsButton, icons.hint);
    // The arrow is the badge's first child because it was added before the number; the cast
    // depends on that order.
    auto& badgeIcon = static_cast<ui::Image&>(*instructionsNumberText.parent()->children().front());
    badgeIcon.texture = icons.instruction;
    badgeIcon.SetActive(icons.instruction != nullptr);
}

void LevelScreenWidgets::Play(const UiAnimation& animation) {
    Slot& slot = SlotOf(animation.element);
    if (slot.widget == nullptr) return;
    switch (animation.kind) {
        case UiAnimationKind::SlideIn:
        case UiAnimationKind::SlideOut:
        case UiAnimationKind::Park:
            Slide(slot, animation);
            // The badge repeats the title's slide in its own slot, so both come and go together.
            if (animation.element == LevelUiElement::LevelTitle) Slide(slots_[BADGE], animation);
            break;
        case UiAnimationKind::TextOffScreen:
        case UiAnimationKind::TextIn:
        case UiAnimationKind::TextOut:
            // MessageMove sends whatever is not the failure text to the right, so other elements
            // are kept out.
            if (IsMessage(animation.element)) MessageMove(animation);
            break;
        // The kind alone fixes which faces turn; the animation's element only has to be one with a
        // widget to get past the check above.
        case UiAnimationKind::FlipStartToRetry:
            Flip(LevelUiElement::StartButton, LevelUiElement::RetryButton,
                 static_cast<float>(animation.duration));
            break;
        case UiAnimationKind::FlipRetryToStart:
            Flip(LevelUiElement::RetryButton, LevelUiElement::StartButton,
                 static_cast<float>(animation.duration));
            break;
        case UiAnimationKind::Pulse:
            tweens_.Kill(slot.scale);
            // Passes the stored scale, not the current one, so a press in the middle of a pulse
            // does not take the swollen size for the normal one.
            MotionUtils::TweenScaleAndBack(tweens_, slot.scale, *slot.widget, slot.baseScale, true);
            break;
        case UiAnimationKind::MiddleButtonShow:
        case UiAnimationKind::MiddleButtonHide:
        case UiAnimationKind::MiddleButtonLeave:
            MiddleButton(animation);
            break;
        // These kinds move nothing here. They are listed instead of using a default, so a compiler
        // that checks enum switches can point out a kind added later.
        case UiAnimationKind::PanelFade:
        case UiAnimationKind::SelectTool:
        case UiAnimationKind::FocusOn:
        case UiAnimationKind::StopFocusOn:
            break;
    }
}

}  // namespace vexlo
