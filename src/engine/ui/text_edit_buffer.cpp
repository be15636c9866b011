/*
 * Edits a line of text held as code points, so that the caret and the limit count code points
 * rather than UTF-8 bytes. Incoming text is filtered by Printable before it is cut to the limit,
 * so dropped characters use up no room.
 */
#include "engine/ui/text_edit_buffer.hpp"

#include "core/util/utf8.hpp"

namespace vexlo::ui {

namespace {

std::u32string Printable(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) out.push_back(c);
    }
    return out;
}

}  // namespace

void TextEditBuffer::SetText(std::string_view utf8) {
    text_ = Printable(utf8);
    if (limit_ > 0 && text_.size() > limit_) text_.resize(limit_);
    caret_ = text_.size();
}

std::string TextEditBuffer::text() const {
    return EncodeUtf8(text_);
}

void TextEditBuffer::SetCharacterLimit(std::size_t limit) {
    limit_ = limit;
    if (limit_ > 0 && text_.size() > limit_) text_.resize(limit_);
    // The cut may have left the caret past the end; setting it again clamps it.
    SetCaret(caret_);
}

bool TextEditBuffer::Insert(std::string_view utf8) {
    std::u32string piece = Printable(utf8);
    if (limit_ > 0) {
        // With a limit of 10 and 8 held, a piece of 5 is cut to 2.
        const std::size_t room = text_.size() < limit_ ? limit_ - text_.size() : 0;
        if (piece.size() > room) piece.resize(room);
    }
    if (piece.empty()) return false;
    text_.insert(caret_, piece);
    caret_ += piece.size();
    return true;
}

bool TextEditBuffer::Backspace() {
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    --caret_;
    return true;
}

bool TextEditBuffer::Delete() {
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

}  // namespace vexlo::ui
