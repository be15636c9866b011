// A one-line text field: tap to edit with the keyboard (SDL text input, so IMEs work), a blinking
// caret, a placeholder while empty, a character limit, and the edit ends on Enter or when the
// field loses focus (Escape puts the text back as it was).
#pragma once

#include <functional>
#include <string>

#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_edit_buffer.hpp"

namespace vexlo::ui {

class InputField : public Image {
  public:
    InputField();

    const Font* font = nullptr;
    float fontSize = 56.0f;
    glm::vec4 textColor{0.13f, 0.15f, 0.2f, 1.0f};
    glm::vec4 placeholderColor{0.13f, 0.15f, 0.2f, 0.45f};
    glm::vec4 caretColor{0.2f, 0.45f, 0.95f, 1.0f};
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    float padding = 28.0f;  // canvas units left and right of the text
    std::string placeholder;

    // Runs on every change while editing.
    std::function<void(const std::string&)> onValueChanged;
    // Runs once when an edit ends (Enter, focus lost, or Escape after putting the text back).
    std::function<void(const std::string&)> onEndEdit;
    // When set, gives the text an edit starts from in place of the shown one (a field that shows
    // its value in another form edits the value itself; an empty result lets a default be replaced).
    std::function<std::string(const std::string& shown)> textToEdit;

    std::string text() const { return buffer_.text(); }
    // Replaces the text without running the callbacks.
    void SetText(std::string_view utf8) { buffer_.SetText(utf8); }
    void SetCharacterLimit(std::size_t limit) { buffer_.SetCharacterLimit(limit); }
    std::size_t characterLimit() const { return buffer_.characterLimit(); }
    bool isEditing() const { return editing_; }
    const TextEditBuffer& buffer() const { return buffer_; }

    std::string shownText() const override;
    bool isControl() const override { return true; }
    bool pressable() const override { return activeInHierarchy() && EffectiveInteractable(); }
    bool focusable() const override { return pressable(); }
    bool wantsFocus() const override { return editing_ && pressable(); }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnFocusChanged(bool focused) override;
    bool OnKey(const KeyEvent& key) override;
    bool OnTextInput(const TextInputEvent& input) override;
    void Update(float deltaSeconds) override;
    void Draw(DrawContext& context) const override;

  private:
    void EndEdit();
    TextLayout CurrentLayout(bool placeholderShown) const;

    TextEditBuffer buffer_;
    bool editing_ = false;
    bool justFocused_ = false;
    std::string textBeforeEdit_;  // the text the edit started from, put back by Escape
    float blink_ = 0.0f;
    mutable float scroll_ = 0.0f;  // how far the text is moved left to keep the caret in view
};

}  // namespace vexlo::ui
