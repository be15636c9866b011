// The tobble's hats: one model per hat identifier of the appearance packs ("cap", "crown", ...),
// each built around the hat slot of the tobble (TobbleHatSlot): the slot's origin lies on the top
// of the head, y up, the face toward +z. Hats keep their own colours.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/gfx/mesh_data.hpp"

namespace vexlo::art {

enum class HatKind {
    None,
    Cap,
    Crown,
    Flower,
    TopHat,
    Beanie,
    Bow,
    Leaf,
    Propeller,
    Party,
    Wizard,
    Beret,
    Headband,
    Count,
    PartyHat = Party,  // the earlier name, still used by the placeholder menu
};

inline constexpr int HAT_COUNT = static_cast<int>(HatKind::Count) - 1;  // without None

// Every hat, in card order.
std::array<HatKind, HAT_COUNT> AllHats();
// The identifier the appearance packs use ("top_hat"); "" for None.
std::string_view HatId(HatKind kind);
// None for an identifier no hat has (and for "").
std::optional<HatKind> HatKindById(std::string_view id);

// Empty for None.
MeshData HatModel(HatKind kind);
std::optional<MeshData> HatModelById(std::string_view id);

}  // namespace vexlo::art
