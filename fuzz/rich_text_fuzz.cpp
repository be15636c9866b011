// Texts from outside (level titles, creator names, typed text) through the markup parser, the
// layout and the text-field editor: no crash, and the layout stays consistent with its text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/util/utf8.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/text_edit_buffer.hpp"
#include "tests/engine/text/fake_typeface.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    // Static, so the font is built once and shared by all inputs of the process.
    static const vexlo::Font font = vexlo::testing::FakeFont();

    vexlo::TextLayoutSettings settings;
    // Two bytes drive all settings, so some bits serve twice. A first byte of 65 gives size 11,
    // shrinking on and vertical value 2; a second byte of 17 gives width 68, height 20 and
    // horizontal value 2. A second byte of 0 tries an empty box.
    settings.fontSize = 10.0f + static_cast<float>(data[0] % 64);
    settings.width = static_cast<float>(data[1]) * 4.0f;
    settings.height = static_cast<float>(data[1] % 16) * 20.0f;
    settings.autoShrink = (data[0] & 0x40) != 0;
    settings.horizontal = static_cast<vexlo::HorizontalAlignment>(data[1] % 3);
    settings.vertical = static_cast<vexlo::VerticalAlignment>(data[0] % 3);
    const vexlo::TextLayout layout = vexlo::LayoutText(font, text, settings);
    if (layout.lines.empty() || layout.glyphs.size() > layout.text.size()) __builtin_trap();
    // The bound is inclusive because a caret can also stand after the end of the text.
    for (std::size_t i = 0; i <= layout.text.size(); ++i) (void)layout.Caret(i);
    if (layout.IndexAt({settings.width * 0.5f, settings.height * 0.5f}) > layout.text.size()) __builtin_trap();
    if (!vexlo::IsValidUtf8(vexlo::StripRichText(text))) __builtin_trap();

    // Limits run from 0 to 23, and the check in the loop takes 0 as no limit.
    vexlo::ui::TextEditBuffer buffer(data[1] % 24);
    buffer.SetText(text);
    for (std::size_t i = 0; i < text.size() && i < 64; ++i) {
        // The cast keeps the remainder non-negative; where char is signed, bytes above 127 could
        // otherwise give negative values and fall to the default.
        switch (static_cast<unsigned char>(text[i]) % 5) {
            case 0: buffer.Backspace(); break;
            case 1: buffer.MoveLeft(); break;
            case 2: buffer.Delete(); break;
            // Three bytes from any offset can split a UTF-8 sequence, so Insert also gets broken
            // text; the check after the loop requires the buffer to be valid regardless.
            case 3: buffer.Insert(text.substr(i, 3)); break;
            default: buffer.MoveRight(); break;
        }
        if (buffer.caret() > buffer.length()) __builtin_trap();
        if (buffer.characterLimit() > 0 && buffer.length() > buffer.characterLimit()) __builtin_trap();
    }
    if (!vexlo::IsValidUtf8(buffer.text())) __builtin_trap();
    return 0;
}
