/*
 * Splits marked-up text into coloured runs in one scan from left to right, and reads colours or
 * plain text back from those runs. Characters gather in a current run; each valid tag flushes it
 * and sets the colour for what follows. A run from a span is told apart by its colour, which is
 * not empty because an opening tag must carry hex digits.
 */
#include "core/i18n/rich_text.hpp"

namespace vexlo {

namespace {

constexpr std::string_view OPEN_PREFIX = "<color=\"#";
constexpr std::string_view OPEN_LOOSE = "<color";  // anything starting so must be a valid tag
constexpr std::string_view CLOSE_TAG = "</color>";
constexpr std::string_view CLOSE_LOOSE = "</color";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of a well-formed opening tag at the start of `rest` (colour of 6 or 8 hex digits), or 0.
std::size_t OpeningTagLength(std::string_view rest) {
    if (!rest.starts_with(OPEN_PREFIX)) return 0;
    std::size_t at = OPEN_PREFIX.size();
    std::size_t digits = 0;
    while (at < rest.size() && IsHexDigit(rest[at])) {
        ++at;
        ++digits;
    }
    if (digits != 6 && digits != 8) return 0;
    // A text that ends right after the digits gives an empty piece here and is refused. A full tag
    // with six digits measures 9 + 6 + 2 = 17.
    if (rest.substr(at, 2) != "\">") return 0;
    return at + 2;
}

Error ErrorAt(std::size_t offset, std::string_view what) {
    return Error{"at byte " + std::to_string(offset) + ": " + std::string(what)};
}

}  // namespace

Result<std::vector<RichTextRun>> ParseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    RichTextRun current;
    bool inSpan = false;
    std::size_t spanStart = 0;
    // A span always yields its run, even when empty, so that SpanColors sees every span.
    auto flush = [&] {
        // Relies on inSpan still describing the run being finished, so callers flush before they
        // change it; otherwise an empty span would lose its run.
        if (inSpan || !current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(CLOSE_LOOSE)) {
            if (!rest.starts_with(CLOSE_TAG)) return ErrorAt(at, "malformed closing colour tag");
            if (!inSpan) return ErrorAt(at, "closing colour tag without an opening one");
            flush();
            current.color.clear();
            inSpan = false;
            at += CLOSE_TAG.size();
        } else if (rest.starts_with(OPEN_LOOSE)) {
            const std::size_t length = OpeningTagLength(rest);
            if (length == 0)
                return ErrorAt(at, "malformed colour tag (expected <color=\"#RRGGBB\">)");
            if (inSpan) return ErrorAt(at, "colour span inside another colour span");
            flush();
            const std::size_t colorStart = OPEN_PREFIX.size() - 1;  // at the '#'
            // For the 17 characters of <color="#EF6D7D"> this takes 17 - 8 - 2 = 7 characters from
            // offset 8, "#EF6D7D".
            current.color = std::string(rest.substr(colorStart, length - colorStart - 2));
            inSpan = true;
            // Kept so that an unclosed span is reported at its opening tag and not at the end of
            // the text.
            spanStart = at;
            at += length;
        } else {
            current.text += text[at];
            ++at;
        }
    }
    if (inSpan) return ErrorAt(spanStart, "colour span never closed");
    flush();
    return runs;
}

std::vector<std::string> SpanColors(const std::vector<RichTextRun>& runs) {
    std::vector<std::string> colors;
    for (const auto& run : runs) {
        if (!run.color.empty()) colors.push_back(run.color);
    }
    return colors;
}

std::string PlainText(const std::vector<RichTextRun>& runs) {
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    return plain;
}

}  // namespace vexlo
