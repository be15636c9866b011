// The Debian font files behind the game's four fonts: finding them, falling back per character,
// kerning and the distance-field pictures FreeType's outlines give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/font_registry.hpp"
#include "engine/text/text_layout.hpp"

namespace vexlo {
namespace {

// The font files are loaded once for the whole suite and shared through a static pointer, so the
// tests here may read the registry but must not change it: a change made by one would show up in
// the next.
class FontRegistryTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE returns from this function on failure, so value() is not taken from a failed
    // result and the pointer stays null.
    static void SetUpTestSuite() {
        auto loaded = FontRegistry::Load();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        registry = new FontRegistry(std::move(loaded).value());
    }
    static void TearDownTestSuite() {
        delete registry;
        registry = nullptr;
    }
    static FontRegistry* registry;
};

// A static data member that is not inline needs this one definition outside the class, or the test
// does not link.
FontRegistry* FontRegistryTest::registry = nullptr;

// `face` is the position in the font's list of faces. Plain finds 'A' in face 0 and has to go on
// to face 1 for 'ス', while JapaneseDialog already has 'A' in face 0 and needs no fallback.
TEST_F(FontRegistryTest, EachFontFallsBackToTheOtherScript) {
    struct Case {
        GameFont font;
        char32_t c;
        std::uint16_t face;
    };
    const Case cases[] = {
        {GameFont::Plain, U'A', 0},          {GameFont::Plain, U'ス', 1},
        {GameFont::Dialog, U'é', 0},         {GameFont::Dialog, U'漢', 1},
        {GameFont::JapanesePlain, U'ス', 0}, {GameFont::JapaneseDialog, U'A', 0},
    };
    for (const Case& c : cases) {
        const ResolvedGlyph glyph = registry->font(c.font).Resolve(c.c);
        EXPECT_EQ(glyph.face, c.face)
            << registry->font(c.font).name() << " U+" << std::hex << static_cast<int>(c.c);
        // Glyph 0 is the missing-glyph box, so the face number alone would not prove that the
        // character was found.
        EXPECT_NE(glyph.glyph, 0u);
    }
    // Comparing addresses shows that both ways of asking lead to the same Font object, not to an
    // equal copy.
    EXPECT_EQ(&registry->font(true, true), &registry->font(GameFont::JapaneseDialog));
    EXPECT_EQ(&registry->font(false, false), &registry->font(GameFont::Plain));
}

TEST_F(FontRegistryTest, LatinPairsAreKerned) {
    const Font& font = registry->font(GameFont::Plain);
    const float kerned = MeasureText(font, "AV", 100).x;
    const float sum = MeasureText(font, "A", 100).x + MeasureText(font, "V", 100).x;
    // At size 100 the margin of 1 is a hundredth of an em, so a mere rounding difference cannot
    // pass as kerning.
    EXPECT_LT(kerned, sum - 1.0f);
}

TEST_F(FontRegistryTest, GlyphPicturesAreDistanceFields) {
    const Font& font = registry->font(GameFont::Plain);
    const ResolvedGlyph bar = font.Resolve(U'I');
    const GlyphBitmap bitmap = font.face(bar.face).RenderSdf(bar.glyph);
    // The picture has a margin of the spread on both sides, so it must be larger than two spreads
    // to hold any outline. These are ASSERTs because the pixel reads below need a picture that is
    // not empty.
    ASSERT_GT(bitmap.width, 2 * SDF_SPREAD_PIXELS);
    ASSERT_GT(bitmap.height, 2 * SDF_SPREAD_PIXELS);
    auto at = [&](int x, int y) {
        return bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)];
    };
    // Inside the stem is well above the outline value, the corners of the picture far outside it.
    EXPECT_GT(at(bitmap.width / 2, bitmap.height / 2), 200);
    EXPECT_LT(at(0, 0), 10);
    EXPECT_LT(at(bitmap.width - 1, bitmap.height - 1), 10);
    // The picture stands on the baseline: its top is about a cap height plus the spread above it.
    EXPECT_NEAR(bitmap.top, 0.73 * SDF_EM_PIXELS + SDF_SPREAD_PIXELS, 3);
    // Spaces draw nothing.
    const ResolvedGlyph space = font.Resolve(U' ');
    EXPECT_EQ(font.face(space.face).RenderSdf(space.glyph).width, 0);
}

TEST(FindFontFile, LooksInFoldersThenBelowRootsAndNamesTheMissingPackage) {
    // The process id in the folder name keeps test runs going on at the same time from sharing
    // files.
    const auto base =
        std::filesystem::temp_directory_path() / ("vexlo_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "flat");
    std::filesystem::create_directories(base / "tree" / "truetype" / "nested");
    std::ofstream(base / "tree" / "truetype" / "nested" / "Deep.ttf") << "x";
    std::ofstream(base / "flat" / "Deep.ttf") << "x";

    // The first folder does not exist, which has to be passed over rather than end the search. The
    // file is also below the root, so finding the flat copy shows that folders come before roots.
    FontSearchPaths paths{{base / "missing", base / "flat"}, {base / "tree"}};
    auto flat = FindFontFile("Deep.ttf", "fonts-deep", paths);
    ASSERT_TRUE(flat.ok()) << flat.error();
    EXPECT_EQ(flat.value(), base / "flat" / "Deep.ttf");

    // Without the plain folders, the file can only be found two levels below the root, so the
    // search has to descend.
    paths.directories.clear();
    auto nested = FindFontFile("Deep.ttf", "fonts-deep", paths);
    ASSERT_TRUE(nested.ok()) << nested.error();
    EXPECT_EQ(nested.value(), base / "tree" / "truetype" / "nested" / "Deep.ttf");

    auto missing = FindFontFile("Nowhere.ttf", "fonts-nowhere", paths);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Nowhere.ttf"), std::string::npos);
    EXPECT_NE(missing.error().find("fonts-nowhere"), std::string::npos);

    // The folder holds just Deep.ttf at this point, so loading fails on a missing font and the
    // error must name the package to install.
    auto registry = FontRegistry::Load(FontSearchPaths{{base / "flat"}, {}});
    ASSERT_FALSE(registry.ok());
    EXPECT_NE(registry.error().find("fonts-dejavu-core"), std::string::npos) << registry.error();

    // A file with the right name that is not a font.
    std::ofstream(base / "flat" / "DejaVuSans-Bold.ttf") << "not a font";
    // Having a file of the right name is not enough: loading still fails, and the error still
    // names the package.
    auto broken = FontRegistry::Load(FontSearchPaths{{base / "flat"}, {}});
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("fonts-dejavu-core"), std::string::npos) << broken.error();
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace vexlo
