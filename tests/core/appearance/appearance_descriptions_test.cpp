/*
 * Checks how appearance packs are read from JSON and how a stored choice such as "hats_a@1"
 * becomes a colour or a hat on the tobble. Several tests share one small document with both
 * families, while another holds the shipped packs to fixed sizes and a known list of meshes. A
 * stored entry passes two stages, first the split into pack and number, then the lookup of the
 * element, and a failure at either leaves the appearance as it was.
 */
#include "core/appearance/appearance_descriptions.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/appearance/appearance_entry.hpp"

namespace vexlo {
namespace {

const char* SMALL = R"({
  "colorsPackDescriptions": [
    {"packId": "colors_a", "colors": ["#FF0000", "#00FF0080"]},
    {"packId": "colors_b", "colors": ["#0000FF"]}
  ],
  "hatsPackDescriptions": [
    {"packId": "hats_a", "meshesInfos": [{"mesh": "cap"}, {"mesh": "crown"}]}
  ]
})";

AppearanceDescriptions Small() {
    return AppearanceDescriptions::FromJson(SMALL).value();
}

TEST(AppearanceDescriptionsTest, ShippedPacksAreReadableAndComplete) {
    const AppearanceDescriptions& shipped = AppearanceDescriptions::Shipped();
    ASSERT_GE(shipped.colorsPackDescriptions.size(), 3u);
    ASSERT_GE(shipped.hatsPackDescriptions.size(), 3u);
    // A shipped hat whose mesh is not listed here fails below, so a new model needs a new name in
    // this set.
    const std::set<std::string> hatModels = {"cap",    "crown",  "flower", "top_hat",
                                             "beanie", "bow",    "leaf",   "propeller",
                                             "party",  "wizard", "beret",  "headband"};
    for (const ColorsPackDescription& pack : shipped.colorsPackDescriptions) {
        EXPECT_NE(pack.packId.find("colors"), std::string::npos);
        EXPECT_EQ(pack.colors.size(), 5u) << pack.packId;
    }
    for (const ModelsPackDescription& pack : shipped.hatsPackDescriptions) {
        EXPECT_NE(pack.packId.find("hats"), std::string::npos);
        EXPECT_EQ(pack.meshesInfos.size(), 4u) << pack.packId;
        for (const MeshInfo& hat : pack.meshesInfos)
            EXPECT_TRUE(hatModels.contains(hat.mesh)) << hat.mesh;
    }
}

TEST(AppearanceDescriptionsTest, ReadsColoursAndHats) {
    const AppearanceDescriptions packs = Small();
    ASSERT_EQ(packs.colorsPackDescriptions.size(), 2u);
    EXPECT_EQ(packs.colorsPackDescriptions[0].colors[0], (Color{1, 0, 0, 1}));
    // Eight digits carry alpha last: hex 80 is 128, hence 128/255, about 0.5. Six digits, as in
    // the colour above, mean fully opaque.
    EXPECT_FLOAT_EQ(packs.colorsPackDescriptions[0].colors[1].a, 128.0f / 255.0f);
    EXPECT_EQ(packs.hatsPackDescriptions[0].meshesInfos[1].mesh, "crown");
    EXPECT_EQ(packs.ElementCount("colors_a"), 2);
    EXPECT_EQ(packs.ElementCount("hats_a"), 2);
    EXPECT_EQ(packs.ElementCount("hats_z"), 0);
}

TEST(AppearanceDescriptionsTest, RejectsMalformedDataWithAClearMessage) {
    // Each case pairs a document with a fragment its error must contain; for a bad element the
    // fragment includes the path to it, such as colorsPackDescriptions[0].colors[0]. A colour
    // pack's id must contain the word colors, may not occur twice, and its list may not be empty.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"hatsPackDescriptions": []})", "colorsPackDescriptions: missing list of packs"},
        {R"({"colorsPackDescriptions": [{"packId": "warm", "colors": ["#FFFFFF"]}],
             "hatsPackDescriptions": []})",
         "lacks \"colors\""},
        {R"({"colorsPackDescriptions": [{"packId": "colors_a", "colors": ["#FFFFFF"]},
                                        {"packId": "colors_a", "colors": ["#FFFFFF"]}],
             "hatsPackDescriptions": []})",
         "not a unique plain name"},
        {R"({"colorsPackDescriptions": [{"packId": "colors_a", "colors": ["red"]}],
             "hatsPackDescriptions": []})",
         "colorsPackDescriptions[0].colors[0]: not a \"#RRGGBB\" colour"},
        {R"({"colorsPackDescriptions": [{"packId": "colors_a", "colors": []}],
             "hatsPackDescriptions": []})",
         "no colors"},
        {R"({"colorsPackDescriptions": [],
             "hatsPackDescriptions": [{"packId": "hats_a", "meshesInfos": [{"mesh": 3}]}]})",
         "hatsPackDescriptions[0].meshesInfos[0]: missing mesh"},
    };
    for (const auto& [json, message] : cases) {
        const Result<AppearanceDescriptions> read = AppearanceDescriptions::FromJson(json);
        ASSERT_FALSE(read.ok()) << json;
        EXPECT_NE(read.error().find(message), std::string::npos) << read.error();
    }
}

TEST(AppearanceDescriptionsTest, AnElementDressesTheTobbleByFamily) {
    const AppearanceDescriptions packs = Small();
    struct Case {
        const char* packId;
        int element;
        TobbleAppearance expected;
    };
    // A colour element leaves the hat unset and a hat element leaves the colour unset. An element
    // that cannot be found is ignored, so the appearance stays empty: colors_b has one colour,
    // which makes 1 its first number past the end.
    const Case cases[] = {
        {"colors_b", 0, {Color{0, 0, 1, 1}, std::nullopt}},
        {"hats_a", 1, {std::nullopt, "crown"}},
        {"colors_b", 1, {}},  // past the pack's end
        {"colors_z", 0, {}},  // unknown pack
        {"hats_a", -1, {}},
        {"shoes_a", 0, {}},  // neither family
    };
    for (const Case& c : cases) {
        TobbleAppearance appearance;
        packs.ApplyElement(c.packId, c.element, appearance);
        EXPECT_EQ(appearance, c.expected) << c.packId << "@" << c.element;
    }
}

TEST(AppearanceDescriptionsTest, StoredSelectionsApplyInOrderSkippingMalformedEntries) {
    const AppearanceDescriptions packs = Small();
    // colors_a@0 gives red and hats_a@1 the crown, then colors_b@0 turns red into blue because the
    // later entry wins. The three entries between lack a number or a pack id. colors_a@7 is well
    // formed but past the end of its pack, so blue stays.
    const TobbleAppearance appearance = packs.ApplySelectedElements(
        {"colors_a@0", "hats_a", "hats_a@x", "@1", "hats_a@1", "colors_b@0", "colors_a@7"});
    EXPECT_EQ(appearance, (TobbleAppearance{Color{0, 0, 1, 1}, "crown"}));
}

TEST(AppearanceEntryTest, ParsesOnlyWellFormedEntries) {
    EXPECT_EQ(ParseAppearanceEntry("colors_pastel@2"), (AppearanceEntry{"colors_pastel", 2}));
    EXPECT_EQ(ParseAppearanceEntry("hats@0"), (AppearanceEntry{"hats", 0}));
    // After the one @ only digits count: signs, spaces and a second @ are refused, as is
    // 99999999999, which does not fit in 32 bits.
    for (const char* bad : {"", "colors", "@3", "colors@", "colors@-1", "colors@+1", "colors@1@2",
                            "colors@99999999999", "colors@ 1"}) {
        EXPECT_FALSE(ParseAppearanceEntry(bad).has_value()) << bad;
    }
    EXPECT_EQ(FormatAppearanceEntry("hats_party", 3), "hats_party@3");
}

}  // namespace
}  // namespace vexlo
