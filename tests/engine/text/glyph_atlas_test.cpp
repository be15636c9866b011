// The glyph atlas: one picture per glyph, kept where it was placed while the atlas grows.
#include <gtest/gtest.h>

#include "engine/text/glyph_atlas.hpp"
#include "tests/engine/text/fake_typeface.hpp"

namespace vexlo {
namespace {

using testing::FakeTypeface;

TEST(GlyphAtlas, DrawsEachGlyphOnceAndKeepsItsPixelsWhenGrowing) {
    FakeTypeface face("fake");
    GlyphAtlas atlas(32, 128);
    const AtlasGlyph first = atlas.Get(face, 'a');
    EXPECT_EQ(first.width, 10 + 'a' % 7);
    EXPECT_EQ(first.top, 30);
    atlas.Get(face, 'a');
    EXPECT_EQ(face.renders, 1);

    // Twenty glyphs of 20 rows overflow 32 x 32; the first glyph's pixels stay where they were.
    for (char32_t c = 'b'; c < 'b' + 20; ++c) atlas.Get(face, c);
    EXPECT_GT(atlas.height(), 32);
    EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>(first.y * atlas.width() + first.x)], 'a');
    EXPECT_EQ(atlas.generation(), 0u);
    for (char32_t c = 'b'; c < 'b' + 20; ++c) {
        const AtlasGlyph& g = atlas.Get(face, c);
        EXPECT_LE(g.x + g.width, atlas.width());
        EXPECT_LE(g.y + g.height, atlas.height());
        EXPECT_EQ(atlas.pixels()[static_cast<std::size_t>((g.y + g.height - 1) * atlas.width() +
                                                          g.x + g.width - 1)],
                  c);
    }

    // Spaces take no room.
    const std::uint64_t revision = atlas.revision();
    EXPECT_EQ(atlas.Get(face, ' ').width, 0);
    EXPECT_EQ(atlas.revision(), revision);
}

TEST(GlyphAtlas, StartsOverWhenFull) {
    FakeTypeface face("fake");
    GlyphAtlas atlas(32, 64);
    for (char32_t c = 0x100; c < 0x100 + 40; ++c) atlas.Get(face, c);
    EXPECT_EQ(atlas.width(), 64);
    EXPECT_EQ(atlas.height(), 64);
    EXPECT_GE(atlas.generation(), 1u);
    EXPECT_LT(atlas.glyphCount(), 40u);
}

TEST(GlyphAtlas, WarmingDrawsTheShownCharactersAhead) {
    auto face = std::make_shared<FakeTypeface>("fake");
    const Font font("fake", {face});
    GlyphAtlas atlas;
    atlas.Warm(font, "ab <color=#FF0000>ba</color>");
    EXPECT_EQ(face->renders, 2);  // a and b; the space and the markup draw nothing
    atlas.Get(*face, 'a');
    atlas.Get(*face, 'b');
    EXPECT_EQ(face->renders, 2);
    atlas.Get(*face, '<');
    EXPECT_EQ(face->renders, 3);
}

}  // namespace
}  // namespace vexlo
