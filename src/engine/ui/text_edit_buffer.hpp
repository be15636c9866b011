// The editing state of a one-line text field: code points, a caret between them, and a limit on
// their number. Pure logic, so field editing is tested without a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo::ui {

class TextEditBuffer final {
  public:
    // `characterLimit` counts code points; 0 means no limit.
    explicit TextEditBuffer(std::size_t characterLimit = 0) : limit_(characterLimit) {}

    // Replaces the text (cut to the limit, line breaks and control characters dropped); the
    // caret goes to the end.
    void SetText(std::string_view utf8);
    std::string text() const;
    const std::u32string& codePoints() const { return text_; }
    std::size_t length() const { return text_.size(); }

    void SetCharacterLimit(std::size_t limit);
    std::size_t characterLimit() const { return limit_; }

    std::size_t caret() const { return caret_; }
    void SetCaret(std::size_t index) { caret_ = index < text_.size() ? index : text_.size(); }

    // Each returns whether the text changed.
    // Inserts at the caret as many characters as the limit leaves room for.
    bool Insert(std::string_view utf8);
    // Removes the character before the caret / after it.
    bool Backspace();
    bool Delete();

    void MoveLeft() { SetCaret(caret_ == 0 ? 0 : caret_ - 1); }
    void MoveRight() { SetCaret(caret_ + 1); }
    void MoveHome() { caret_ = 0; }
    void MoveEnd() { caret_ = text_.size(); }

  private:
    std::u32string text_;
    std::size_t caret_ = 0;
    std::size_t limit_;
};

}  // namespace vexlo::ui
