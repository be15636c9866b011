/*
 * Decodes UTF-8 to code points, then scans for '<' and cuts the text into runs that carry the
 * colour and size in force. Two independent stacks hold the open colours and sizes: a run takes
 * the top of each, and a closing tag uncovers the value beneath. Bad markup is no error, since
 * whatever ParseTag refuses goes back into the text as written. Stripping runs the same parser and
 * joins the runs, so both agree on what counts as markup.
 */
#include "engine/text/rich_text.hpp"

#include <charconv>

#include "core/util/utf8.hpp"

namespace vexlo {

namespace {

// Texts from outside (level titles, names) may carry markup; a size beyond this is shown as text.
constexpr float MAX_SIZE_TAG = 1000.0f;

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Removes one pair of quotes, and only when both are there; a lone one stays and makes the value
// parser refuse the tag. The length check stops a single '"' from matching as both ends, where
// size() - 2 would wrap round.
std::u32string_view Unquoted(std::u32string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

struct Style {
    std::optional<glm::vec4> color;
    std::optional<float> size;
};

enum class TagKind { Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    std::optional<glm::vec4> color;
    float size = 0;
};

std::optional<glm::vec4> ParseHex(std::u32string_view text) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    // Starting from ones leaves alpha at 1 for the six-digit form, which fills only three
    // channels.
    glm::vec4 color{1.0f};
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = HexDigit(text[channel * 2 + 1]);
        const int low = HexDigit(text[channel * 2 + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // In "#FF8000" the green pair 8 and 0 gives 128, and 128 / 255 is about 0.502.
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

std::optional<float> ParseSize(std::u32string_view text) {
    std::string ascii;
    for (char32_t c : text) {
        // Without this the cast could fold a wide code point onto a digit: U+0135 would read as
        // '5'.
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    float value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The end check refuses trailing characters, as in "12px". The negated comparison also refuses
    // NaN, which from_chars accepts and which `value <= 0` would let through.
    if (error != std::errc() || end != ascii.data() + ascii.size() || !(value > 0.0f) ||
        value > MAX_SIZE_TAG)
        return std::nullopt;
    return value;
}

// The tag between '<' and '>' (both excluded), when it is one the markup knows.
std::optional<Tag> ParseTag(std::u32string_view body) {
    if (body == U"/color") return Tag{TagKind::Color, true};
    if (body == U"/size") return Tag{TagKind::Size, true};
    if (body.starts_with(U"color=")) {
        auto color = ParseHex(Unquoted(body.substr(6)));
        if (!color) return std::nullopt;
        return Tag{TagKind::Color, false, color};
    }
    if (body.starts_with(U"size=")) {
        auto size = ParseSize(Unquoted(body.substr(5)));
        if (!size) return std::nullopt;
        return Tag{TagKind::Size, false, std::nullopt, *size};
    }
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    return ParseHex(DecodeUtf8(text));
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    const std::u32string source = DecodeUtf8(text);
    std::vector<RichTextRun> runs;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    auto current = [&] {
        Style style;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        return style;
    };
    // Joining equal styles here is what keeps neighbouring runs different: "a<size=20></size>b"
    // comes out as the single run "ab".
    auto append = [&](std::u32string_view piece) {
        if (piece.empty()) return;
        const Style style = current();
        if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size) {
            runs.back().text.append(piece);
        } else {
            runs.push_back({std::u32string(piece), style.color, style.size});
        }
    };

    std::size_t k = 0;
    while (k < source.size()) {
        const std::size_t open = source.find('<', k);
        if (open == std::u32string::npos) {
            append(std::u32string_view(source).substr(k));
            break;
        }
        append(std::u32string_view(source).substr(k, open - k));
        const std::size_t close = source.find('>', open + 1);
        const std::size_t nextOpen = source.find('<', open + 1);
        // Another '<' before the '>' means this one opens nothing. Only that character is emitted,
        // so in "1 < 2 <size=20>" the real tag is still found.
        if (close == std::u32string::npos ||
            (nextOpen != std::u32string::npos && nextOpen < close)) {
            append(U"<");
            k = open + 1;
            continue;
        }
        const auto tag = ParseTag(std::u32string_view(source).substr(open + 1, close - open - 1));
        bool used = false;
        if (tag && !tag->closing) {
            if (tag->kind == TagKind::Color) colors.push_back(*tag->color);
            if (tag->kind == TagKind::Size) sizes.push_back(tag->size);
            // Colour and size close separately, so pairs may overlap: closing a colour leaves a
            // size opened inside it in force.
            used = true;
        } else if (tag && tag->kind == TagKind::Color && !colors.empty()) {
            colors.pop_back();
            used = true;
        } else if (tag && tag->kind == TagKind::Size && !sizes.empty()) {
            sizes.pop_back();
            used = true;
        }
        if (!used) append(std::u32string_view(source).substr(open, close - open + 1));
        k = close + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::u32string plain;
    for (const RichTextRun& run : ParseRichText(text)) plain += run.text;
    return EncodeUtf8(plain);
}

}  // namespace vexlo
