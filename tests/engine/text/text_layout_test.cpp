// Layout from glyph metrics: lines, wrapping (spaces, CJK, cut words), alignment, spacing, size
// spans, fallback faces, shrinking to fit and caret places. The fake face makes every Latin
// character half an em wide and every CJK character one em, so at size 10 they are 5 and 10 wide.
#include <gtest/gtest.h>

#include "core/util/utf8.hpp"
#include "engine/text/text_layout.hpp"
#include "tests/engine/text/fake_typeface.hpp"

namespace vexlo {
namespace {

using testing::FakeFont;
using testing::FakeTypeface;

// The visible characters of each line.
std::vector<std::string> Lines(const TextLayout& layout) {
    // A line owns no characters. It names a range in the layout's shared glyph list, so a line
    // without glyphs comes out as "", which the cases with empty lines rely on.
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::u32string text;
        for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            text.push_back(layout.glyphs[g].codePoint);
        }
        while (!text.empty() && text.back() == U' ') text.pop_back();
        // Spaces at the end of a wrapped line still have glyphs, and they are dropped above so
        // that "aa " compares as "aa".
        lines.push_back(EncodeUtf8(text));
    }
    return lines;
}

// A width of 0 turns wrapping off, and a height of 0 sets no limit, so the tests that pass just a
// width cannot fail to fit because of their number of lines.
TextLayoutSettings Box(float width, float height = 0.0f, float size = 10.0f) {
    TextLayoutSettings settings;
    settings.fontSize = size;
    settings.width = width;
    settings.height = height;
    return settings;
}

// At size 10 the baseline is 0.8 x 10 = 8 below the top. The kerning belongs to the ordered pair
// A-V, so V moves from 5 to 4, while the second A follows V at the full advance, 4 + 5 = 9, and
// the line ends at 14.
TEST(TextLayout, PlacesGlyphsOnTheBaselineWithKerning) {
    const Font font = FakeFont();
    const TextLayout layout = LayoutText(font, "AVA", Box(0));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, 0.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[1].pen.x, 4.0f);  // 5 minus the 1 of the A-V pair
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 9.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, 8.0f);
    EXPECT_FLOAT_EQ(layout.size.x, 14.0f);
    EXPECT_FLOAT_EQ(layout.size.y, 10.0f);
    EXPECT_TRUE(layout.fits);
}

TEST(TextLayout, BreaksLines) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
        bool fits;
    };
    // `fits` turns false where a word had to be cut, not where lines wrap or spaces hang over the
    // edge. "re-enter" in 20 gives "re-" (15), then "ente" (20), and the r is left over. "あいう。え"
    // in 30 has room for three characters, but 。 may not start a line, so う goes down with it.
    const Case cases[] = {
        {"exact fit stays on one line", "aa bb", 25, {"aa bb"}, true},
        {"wraps at the last space", "aa bb cc", 25, {"aa bb", "cc"}, true},
        {"spaces hang past the edge", "aa     bb", 15, {"aa", "bb"}, true},
        {"a word too long is cut", "aaaaaa", 20, {"aaaa", "aa"}, false},
        {"hyphen is a break", "re-enter", 20, {"re-", "ente", "r"}, false},
        {"line breaks", "aa\nbb", 0, {"aa", "bb"}, true},
        {"empty lines are kept", "a\n\nb\n", 0, {"a", "", "b", ""}, true},
        {"no width, no wrapping", "aa bb cc dd", 0, {"aa bb cc dd"}, true},
        {"Japanese breaks between any two characters",
         "これはテストです",
         30,
         {"これは", "テスト", "です"},
         true},
        {"no line starts with a closing mark", "あいう。え", 30, {"あい", "う。え"}, true},
        {"no line ends with an opening bracket", "あい「う」", 30, {"あい", "「う」"}, true},
        {"Latin then Japanese breaks between ideographs", "ab日本語", 25, {"ab日", "本語"}, true},
        {"small kana stay with the one before", "ちょっとね", 30, {"ちょっ", "とね"}, true},
        {"a katakana word moves whole", "これはパズルです", 40, {"これは", "パズル", "です"}, true},
        {"a middle dot parts katakana words", "パズル・ゲーム", 40, {"パズル・", "ゲーム"}, true},
    };
    // One font serves all the cases, since laying out text takes its settings separately and the
    // cases differ in text and width alone.
    const Font font = FakeFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout = LayoutText(font, c.text, Box(c.width));
        EXPECT_EQ(Lines(layout), c.lines);
        EXPECT_EQ(layout.fits, c.fits);
    }
}

// A break never leaves a paragraph's last character, with only closing marks after it, alone on
// the last line: the line before gives up one more character instead.
TEST(TextLayout, KeepsAStrayTailWithTheCharactersBefore) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // "ようこそ" in 30 would fill up as ようこ and そ, so こ moves down as well. In the first case VEXLO
    // takes 25 and the five kana 50, which leaves no room for ！ in 80. The mark pulls そ down, and
    // そ！ would be a stray tail, so こ follows too. With "あい" in 10 there is no earlier place to
    // break, and the tail has to stay alone.
    const Case cases[] = {
        {"a word's last kana and its mark", "VEXLOへようこそ！", 80, {"VEXLOへよう", "こそ！"}},
        {"a last kana with no mark", "ようこそ", 30, {"よう", "こそ"}},
        {"a run of closing marks", "ありがとう。」", 50, {"ありが", "とう。」"}},
        {"each paragraph on its own", "あいう\nようこそ！", 30, {"あいう", "よう", "こそ！"}},
        {"a tail of two characters stays", "ようこそです", 40, {"ようこそ", "です"}},
        {"the whole text on one line", "ようこそ！", 50, {"ようこそ！"}},
        {"no earlier break on the line: the tail stays", "あい", 10, {"あ", "い"}},
        {"Latin words are not held back", "aa bb c", 25, {"aa bb", "c"}},
    };
    const Font font = FakeFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(LayoutText(font, c.text, Box(c.width))), c.lines);
    }
}

TEST(TextLayout, AlignsInTheBox) {
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        glm::vec2 firstPen;
    };
    // "ab" is 10 x 10 at size 10 in a 100 x 50 box; the baseline is 8 below the text's top.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, {0, 8}},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, {45, 28}},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, {90, 48}},
    };
    // The free room is 100 - 10 = 90 across and 50 - 10 = 40 down. Centring uses half of it,
    // giving x = 45 and y = 20 + 8 = 28. Right and bottom use the whole, giving x = 90 and y = 40
    // + 8 = 48.
    const Font font = FakeFont();
    for (const Case& c : cases) {
        TextLayoutSettings settings = Box(100, 50);
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const TextLayout layout = LayoutText(font, "ab", settings);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, c.firstPen.x);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, c.firstPen.y);
        // The text has one line, so the left edge of the text block is also where the first glyph
        // stands.
        EXPECT_FLOAT_EQ(layout.origin.x, c.firstPen.x);
    }
}

TEST(TextLayout, CentresEachLineAndIgnoresTrailingSpaces) {
    TextLayoutSettings settings = Box(30);
    settings.horizontal = HorizontalAlignment::Center;
    const Font font = FakeFont();
    // The whole text is 35 wide and breaks at the space. The first line then has (30 - 20) / 2 = 5
    // to its left, and the second (30 - 10) / 2 = 10. Counting the space would move the first line
    // to 2.5.
    const TextLayout layout = LayoutText(font, "aaaa aa", settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 5.0f);  // 20 wide, the space after it not counted
    EXPECT_FLOAT_EQ(layout.lines[1].x, 10.0f);
}

TEST(TextLayout, LineSpacingAndSizeSpansSetTheBaselines) {
    const Font font = FakeFont();
    TextLayoutSettings settings = Box(0);
    settings.lineSpacing = 1.5f;
    const TextLayout spaced = LayoutText(font, "a\nb", settings);
    // The spacing multiplies the distance between baselines, 1.5 x 10 = 15. Nothing is added below
    // the last line: the height is its baseline at 23 plus the descender of 2.
    EXPECT_FLOAT_EQ(spaced.lines[1].baseline, 8.0f + 15.0f);
    EXPECT_FLOAT_EQ(spaced.size.y, 23.0f + 2.0f);

    const TextLayout sized = LayoutText(font, "a<size=20>b</size>\nc", Box(0));
    // The ascent is 0.8 x 20 = 16, so the small a moves down to the baseline of its tall
    // neighbour.
    EXPECT_FLOAT_EQ(sized.lines[0].baseline, 16.0f);  // the tall glyph sets the line's ascent
    EXPECT_FLOAT_EQ(sized.glyphs[1].size, 20.0f);
    EXPECT_FLOAT_EQ(sized.lines[0].width, 15.0f);
    // The step down to the second line is 10, from its own size of 10, and not 20 from the tall
    // glyph above it.
    EXPECT_FLOAT_EQ(sized.lines[1].baseline, 16.0f + 10.0f);
}

TEST(TextLayout, ColoursFollowTheSpans) {
    const Font font = FakeFont();
    const TextLayout layout = LayoutText(font, "a<color=#FF0000>b</color>", Box(0));
    // Text outside a colour span has no colour rather than a default one, which leaves the choice
    // to the code that draws it.
    EXPECT_FALSE(layout.glyphs[0].color.has_value());
    ASSERT_TRUE(layout.glyphs[1].color.has_value());
    EXPECT_EQ(*layout.glyphs[1].color, glm::vec4(1, 0, 0, 1));
    // The layout keeps the text without its markup, so positions in it match the characters on
    // screen.
    EXPECT_EQ(layout.text, U"ab");
}

TEST(TextLayout, EachCharacterTakesTheFirstFaceThatHasIt) {
    // The Latin face has just a and b, and the Japanese face has everything except U+FFFF. So a
    // stays with the first face although both have it, あ goes to the second, and U+FFFF is found
    // in neither.
    auto latin = std::make_shared<FakeTypeface>("latin", U"ab");
    auto japanese = std::make_shared<FakeTypeface>("japanese");
    const Font font("mixed", {latin, japanese});
    const TextLayout layout = LayoutText(font, "aあ\uFFFF", Box(0));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].glyph.face, 0u);
    EXPECT_EQ(layout.glyphs[1].glyph.face, 1u);
    // The fake face uses the character's code as its glyph number, so the expected number can be
    // written as the character itself.
    EXPECT_EQ(layout.glyphs[1].glyph.glyph, static_cast<std::uint32_t>(U'あ'));
    // Nobody has it: the first face's missing-glyph box.
    EXPECT_EQ(layout.glyphs[2].glyph.face, 0u);
    EXPECT_EQ(layout.glyphs[2].glyph.glyph, 0u);
}

TEST(TextLayout, ShrinksToFitWhenAsked) {
    const Font font = FakeFont();
    // The box is 50 wide and 100 high, and shrinking starts from size 20 and may go down to 5.
    TextLayoutSettings settings = Box(50, 100, 20);
    settings.autoShrink = true;
    settings.minFontSize = 5;
    // Ten characters are 100 wide at size 20; a single word only fits at size 10.
    const TextLayout word = LayoutText(font, "aaaaaaaaaa", settings);
    EXPECT_TRUE(word.fits);
    // Ten characters at half an em need 5 times the font size, so 50 is reached at exactly 10. The
    // result may lie up to 0.25 below that, but the next check does not let it lie above, where
    // the word would be cut.
    EXPECT_NEAR(word.fontSize, 10.0f, 0.25f);
    EXPECT_LE(word.fontSize, 10.0f);
    EXPECT_EQ(word.lines.size(), 1u);

    // Words that wrap only shrink when the lines overflow the height.
    settings.height = 40;
    // At size 20 a word is 40 wide and two words with a space are 90, so the text takes three
    // lines of 20. Those 60 would have fitted the old height of 100 but not 40.
    const TextLayout words = LayoutText(font, "aaaa aaaa aaaa", settings);
    EXPECT_TRUE(words.fits);
    EXPECT_LT(words.fontSize, 20.0f);
    EXPECT_LE(words.size.y, 40.0f);

    // A size span shrinks with the rest.
    const TextLayout spans = LayoutText(font, "aaaaa<size=40>a</size>", Box(50, 100, 20));
    // Without autoShrink the span keeps the size it was written with, although the word is 50 + 20
    // = 70 wide in a box of 50.
    EXPECT_FLOAT_EQ(spans.glyphs[5].size, 40.0f);
    TextLayoutSettings shrinking = Box(50, 100, 20);
    shrinking.autoShrink = true;
    const TextLayout shrunk = LayoutText(font, "aaaaa<size=40>a</size>", shrinking);
    // The span was written as 40 in a text of size 20, and that ratio of 2 has to survive,
    // whatever size the search ends on.
    EXPECT_FLOAT_EQ(shrunk.glyphs[5].size, shrunk.fontSize * 2.0f);

    // Never below the smallest size, even when that does not fit.
    settings.minFontSize = 15;
    settings.height = 100;
    const TextLayout floor = LayoutText(font, "aaaaaaaaaa", settings);
    // At 15 the word is still 75 wide in a box of 50. The layout stops at the smallest size and
    // reports the failure through `fits` instead of shrinking on.
    EXPECT_FLOAT_EQ(floor.fontSize, 15.0f);
    EXPECT_FALSE(floor.fits);
}

TEST(TextLayout, CaretPlacesAndTapsFollowTheLines) {
    const Font font = FakeFont();
    const TextLayout layout = LayoutPlainText(font, U"ab\ncd", Box(0));
    struct Case {
        std::size_t index;
        float x;
        float top;
    };
    // The line break counts as a character of the text. Index 2 is therefore the end of the first
    // line, before the break, and index 3 the start of the second. An index past the end, such as
    // 99, gives the same place as 5, the end of the text.
    const Case cases[] = {{0, 0, 0}, {1, 5, 0}, {2, 10, 0}, {3, 0, 10}, {5, 10, 10}, {99, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CaretPlace caret = layout.Caret(c.index);
        EXPECT_FLOAT_EQ(caret.x, c.x);
        EXPECT_FLOAT_EQ(caret.top, c.top);
        EXPECT_FLOAT_EQ(caret.bottom - caret.top, 10.0f);
    }
    // A tap goes to the nearest gap between characters: in a character 5 wide, x = 1 is nearer to
    // its left edge and x = 4 to its right. A tap at 40 lands at the end of its line, before the
    // break, and x = 6 on the second line gives 3 + 1 = 4.
    EXPECT_EQ(layout.IndexAt({1, 5}), 0u);
    EXPECT_EQ(layout.IndexAt({4, 5}), 1u);
    EXPECT_EQ(layout.IndexAt({40, 5}), 2u);
    EXPECT_EQ(layout.IndexAt({6, 15}), 4u);

    // Empty text still has one line, so a caret in an empty field has a height and a tap has an
    // index to return.
    const TextLayout empty = LayoutPlainText(font, U"", Box(0));
    EXPECT_EQ(empty.lines.size(), 1u);
    EXPECT_FLOAT_EQ(empty.Caret(0).bottom, 10.0f);
    EXPECT_EQ(empty.IndexAt({3, 3}), 0u);
}

TEST(TextLayout, MeasuresWithAndWithoutAWidth) {
    const Font font = FakeFont();
    EXPECT_EQ(MeasureText(font, "aa bb", 10), glm::vec2(25, 10));
    // In a width of 15 the words take a line each, 10 wide. With double spacing the baselines are
    // at 8 and 28, and the descender of 2 brings the height to 30.
    EXPECT_EQ(MeasureText(font, "aa bb", 10, 2.0f, 15), glm::vec2(10, 30));
}

TEST(TextLayout, SnugWidthEvensTheLines) {
    struct Case {
        const char* name;
        const char* text;
        float maxWidth;
        float width;
    };
    // "aaaa bb cc" is 50 wide and needs two lines in 40, which would fill up as 35 and 10. At 25
    // it still takes two lines, aaaa and bb cc, and nothing narrower holds bb cc. Six kana in 40
    // would split as four and two, and at 30 they split as three and three. Text that needs no
    // wrapping returns its own width, not the limit.
    const Case cases[] = {
        {"a short last line takes words from the first", "aaaa bb cc", 40, 25},
        {"Japanese lines come out even", "あいうえおか", 40, 30},
        {"a text that fits keeps its own width", "ようこそ！", 100, 50},
        {"no limit: one line", "aa bb cc", 0, 40},
        {"markup takes no room", "<color=\"#EF6D7D\">aa</color> bb", 100, 25},
    };
    const Font font = FakeFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width may be found by searching, so it is compared with a small tolerance.
        EXPECT_NEAR(SnugWidth(font, c.text, 10, 1.0f, c.maxWidth), c.width, 0.01f);
    }
}

}  // namespace
}  // namespace vexlo
