// Hats: every identifier the appearance packs use has a model that sits on the head.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/appearance/appearance_descriptions.hpp"
#include "game/art/hat_models.hpp"
#include "game/art/models.hpp"

namespace vexlo::art {
namespace {

// Each kind is turned into its id and back again, so two kinds sharing an id, or an id that
// resolves to another kind, fail with that id printed.
TEST(HatModelsTest, IdsAndKindsMapBothWays) {
    std::set<std::string> ids;
    for (HatKind kind : AllHats()) {
        const std::string_view id = HatId(kind);
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(ids.insert(std::string(id)).second) << id;
        EXPECT_EQ(HatKindById(id), kind) << id;
    }
    // The set drops duplicates, so a kind counted in HAT_COUNT but left out of AllHats() shows up
    // here.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(HAT_COUNT));
    // Even "none" must give an empty optional, although HatKind::None exists.
    for (std::string_view unknown : {"", "none", "Cap", "top hat", "sombrero"}) {
        EXPECT_FALSE(HatKindById(unknown).has_value()) << unknown;
        EXPECT_FALSE(HatModelById(unknown).has_value()) << unknown;
    }
    EXPECT_TRUE(HatModel(HatKind::None).vertices.empty());
}

TEST(HatModelsTest, EveryShippedPackHatHasAModel) {
    const AppearanceDescriptions& shipped = AppearanceDescriptions::Shipped();
    // With no packs the loops below would pass without checking a single hat.
    ASSERT_FALSE(shipped.hatsPackDescriptions.empty());
    for (const ModelsPackDescription& pack : shipped.hatsPackDescriptions) {
        for (const MeshInfo& info : pack.meshesInfos) {
            // The mesh name stored in the pack is the lookup key, so a name without a matching hat
            // id stops the test before the model is read.
            const auto model = HatModelById(info.mesh);
            ASSERT_TRUE(model.has_value()) << pack.packId << ": " << info.mesh;
            EXPECT_FALSE(model->vertices.empty()) << info.mesh;
        }
    }
}

// Each hat is a well-formed mesh around the top of the head: within the head's reach, and
// clear of the eyes so the face still shows.
TEST(HatModelsTest, EveryHatSitsOnTheHeadAndLeavesTheEyesFree) {
    // The reach and height limits below apply to the hat's own coordinates; this matrix moves a
    // vertex into the body's space, where the eyes are.
    const glm::mat4 slot = TobbleHatSlot();
    for (HatKind kind : AllHats()) {
        const MeshData hat = HatModel(kind);
        ASSERT_GT(hat.triangleCount(), 0u) << HatId(kind);
        for (std::uint32_t index : hat.indices)
            ASSERT_LT(index, hat.vertices.size()) << HatId(kind);
        for (const Vertex& v : hat.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << HatId(kind);
            EXPECT_LT(glm::length(glm::vec2(v.position.x, v.position.z)), 0.3f) << HatId(kind);
            EXPECT_GT(v.position.y, -0.25f) << HatId(kind);
            EXPECT_LT(v.position.y, 0.45f) << HatId(kind);
            const glm::vec3 onBody = glm::vec3(slot * glm::vec4(v.position, 1.0f));
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec3 eye =
                    glm::vec3(TobbleEyeTransform(side, 1.0f) * glm::vec4(0, 0, 0, 1));
                // Dividing by the three radii turns the eye's ellipsoid into a unit sphere, so a
                // length above 1 is outside it. An offset of 0.026 along x gives 0.5 and fails;
                // 0.093 along y gives 1.5 and passes.
                EXPECT_GT(glm::length((onBody - eye) / glm::vec3(0.052f, 0.062f, 0.04f)), 1.0f)
                    << HatId(kind) << " covers an eye";
            }
        }
    }
}

}  // namespace
}  // namespace vexlo::art
