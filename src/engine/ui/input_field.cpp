/*
 * Edits and draws a single line of text whose characters and caret live in buffer_. Gaining focus
 * opens an edit and keeps a copy of the text; keys and typed text then change the buffer until
 * Enter, Escape or loss of focus leads to EndEdit. Draw lays the text out, moves scroll_ so that
 * the caret stays in view, then clips and paints. OnPointerDown uses the same scroll_ to turn a
 * tap into a caret position, so both must measure from the same padded left edge.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/text.hpp"

namespace vexlo::ui {

namespace {

constexpr float CARET_BLINK_SECONDS = 1.06f;
constexpr float CARET_WIDTH = 5.0f;

}  // namespace

InputField::InputField() {
    color = glm::vec4(1.0f);
    cornerRadius = 24.0f;
}

std::string InputField::shownText() const {
    return buffer_.length() == 0 ? placeholder : buffer_.text();
}

void InputField::OnPointerDown(const PointerInfo& pointer) {
    // The tap that starts an edit leaves the caret at the end; later taps move it.
    const bool first = justFocused_;
    // Cleared before the early return, so a single press is ignored after focus arrives. This
    // relies on OnFocusChanged running before the press is delivered.
    justFocused_ = false;
    if (!editing_ || first || font == nullptr) return;
    // CurrentLayout can reset scroll_ to zero, so it has to run before scroll_ is read for `box`.
    const TextLayout layout = CurrentLayout(false);
    // Layout space starts at the padded left edge with y downwards. With a left edge of -200,
    // padding 28 and scroll 50, a tap at local x -100 lands at 122.
    const glm::vec2 box{pointer.local.x - (localMin().x + padding) + scroll_,
                        localMax().y - pointer.local.y};
    buffer_.SetCaret(layout.IndexAt(box));
    blink_ = 0.0f;
}

void InputField::OnFocusChanged(bool focused) {
    if (focused && !editing_) {
        editing_ = true;
        // The conversion comes before the copy is taken, so Escape restores the text the edit
        // began with, not the form shown earlier.
        if (textToEdit) buffer_.SetText(textToEdit(buffer_.text()));
        textBeforeEdit_ = buffer_.text();
        buffer_.MoveEnd();
        blink_ = 0.0f;
        justFocused_ = true;
    } else if (!focused && editing_) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    // Cleared before the callback, so the handler sees the edit as over and a later loss of focus
    // does not report the end twice.
    editing_ = false;
    if (onEndEdit) onEndEdit(buffer_.text());
}

bool InputField::OnKey(const KeyEvent& key) {
    if (!editing_ || !key.down) return false;
    bool changed = false;
    if (key.name == "Backspace") {
        changed = buffer_.Backspace();
    } else if (key.name == "Delete") {
        changed = buffer_.Delete();
    } else if (key.name == "Left") {
        buffer_.MoveLeft();
    } else if (key.name == "Right") {
        buffer_.MoveRight();
    } else if (key.name == "Home") {
        buffer_.MoveHome();
    } else if (key.name == "End") {
        buffer_.MoveEnd();
    } else if (key.name == "Return" || key.name == "Keypad Enter") {
        EndEdit();
        return true;
    } else if (key.name == "Escape") {
        // Compared before the buffer is overwritten; an Escape without changes skips
        // onValueChanged but still ends the edit.
        const bool reverted = buffer_.text() != textBeforeEdit_;
        buffer_.SetText(textBeforeEdit_);
        if (reverted && onValueChanged) onValueChanged(buffer_.text());
        EndEdit();
        return true;
    } else {
        // Other keys arrive as text input; the field still owns them while editing.
        return true;
    }
    // Restarting the blink keeps the caret visible right after an edit or a move.
    blink_ = 0.0f;
    if (changed && onValueChanged) onValueChanged(buffer_.text());
    return true;
}

bool InputField::OnTextInput(const TextInputEvent& input) {
    if (!editing_) return false;
    if (buffer_.Insert(input.text)) {
        blink_ = 0.0f;
        if (onValueChanged) onValueChanged(buffer_.text());
    }
    return true;
}

void InputField::Update(float deltaSeconds) {
    blink_ = std::fmod(blink_ + deltaSeconds, CARET_BLINK_SECONDS);
}

TextLayout InputField::CurrentLayout(bool placeholderShown) const {
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.width = std::max(0.0f, size().x - 2.0f * padding);
    settings.height = size().y;
    settings.wrap = false;
    settings.horizontal = alignment;
    settings.vertical = VerticalAlignment::Middle;
    if (placeholderShown) return LayoutText(*font, placeholder, settings);
    TextLayout layout = LayoutPlainText(*font, buffer_.codePoints(), settings);
    // The first layout uses the field's own alignment and also measures the width. Text that is
    // too wide is laid out again from the left, because scroll_ counts from the left edge.
    if (layout.size.x > settings.width) {
        // Too long to show whole: start at the left and scroll to keep the caret in view.
        settings.horizontal = HorizontalAlignment::Left;
        layout = LayoutPlainText(*font, buffer_.codePoints(), settings);
    } else {
        scroll_ = 0.0f;
    }
    return layout;
}

void InputField::Draw(DrawContext& context) const {
    Image::Draw(context);
    if (font == nullptr) return;
    const glm::vec2 min = localMin();
    const glm::vec2 max = localMax();
    const float innerWidth = std::max(0.0f, max.x - min.x - 2.0f * padding);
    const bool placeholderShown = buffer_.length() == 0 && !placeholder.empty();
    const TextLayout layout = CurrentLayout(placeholderShown);

    if (!placeholderShown && layout.size.x > innerWidth) {
        const float caretX = layout.Caret(buffer_.caret()).x;
        // With an inner width of 300, a caret at 420 moves scroll_ from 0 to 120; moving the caret
        // back to 80 then sets it to 80. The clamp below pulls the text back when deletions leave
        // spare room at the end.
        if (caretX - scroll_ > innerWidth) scroll_ = caretX - innerWidth;
        if (caretX - scroll_ < 0.0f) scroll_ = caretX;
        scroll_ =
            std::clamp(scroll_, 0.0f, std::max(0.0f, layout.size.x + CARET_WIDTH - innerWidth));
    }

    // Clip to the inner box so long text never spills over the frame.
    const glm::vec2 innerMin{min.x + padding - CARET_WIDTH, min.y};
    const glm::vec2 innerMax{max.x - padding + CARET_WIDTH, max.y};
    // All four corners are mapped because the canvas flips y and the widget may be turned; the
    // clip is the upright box around them.
    glm::vec2 lo = LocalToWindow(innerMin);
    glm::vec2 hi = lo;
    for (glm::vec2 p : {LocalToWindow({innerMax.x, innerMin.y}), LocalToWindow(innerMax),
                        LocalToWindow({innerMin.x, innerMax.y})}) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    context.list.PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    const glm::vec2 boxTopLeft{min.x + padding - scroll_, max.y};
    TextPaint paint;
    paint.color = (placeholderShown ? placeholderColor : textColor) * glm::vec4(1, 1, 1, color.a);
    DrawTextLayout(context, worldMatrix(), *font, layout, boxTopLeft, paint);
    if (editing_ && blink_ < CARET_BLINK_SECONDS * 0.5f) {
        // The caret belongs to the empty buffer, not to the placeholder, so it needs a layout of
        // its own here.
        const TextLayout& caretLayout = placeholderShown ? CurrentLayout(false) : layout;
        const CaretPlace caret = caretLayout.Caret(buffer_.caret());
        ShapeStyle bar;
        bar.topColor = bar.bottomColor = caretColor;
        bar.cornerRadius = CARET_WIDTH * 0.5f;
        // The layout's caret heights count down from the top of the box, so they are subtracted,
        // and `bottom` gives the lower local y.
        const glm::vec2 barMin{boxTopLeft.x + caret.x - CARET_WIDTH * 0.5f,
                               boxTopLeft.y - caret.bottom};
        const glm::vec2 barMax{boxTopLeft.x + caret.x + CARET_WIDTH * 0.5f,
                               boxTopLeft.y - caret.top};
        context.list.AddShape(worldMatrix(), barMin, barMax, bar, context.alpha);
    }
    context.list.PopClip();
}

}  // namespace vexlo::ui
