#include "game/ui/appearance/tobble_dress.hpp"

#include <array>
#include <utility>

namespace vexlo {

std::optional<art::HatKind> HatKindOf(std::string_view hatId) {
    static constexpr std::array<std::pair<std::string_view, art::HatKind>, 6> kinds{{
        {"cap", art::HatKind::Cap},
        {"crown", art::HatKind::Crown},
        {"flower", art::HatKind::Flower},
        {"top_hat", art::HatKind::TopHat},
        {"beanie", art::HatKind::Beanie},
        {"party", art::HatKind::PartyHat},
    }};
    for (const auto& [id, kind] : kinds) {
        if (id == hatId) return kind;
    }
    return std::nullopt;
}

void Dress(art::TobbleView& tobble, const TobbleAppearance& appearance) {
    if (appearance.color) {
        tobble.bodyColor = {appearance.color->r, appearance.color->g, appearance.color->b, 1.0f};
    }
    if (appearance.hatMesh) tobble.hat = HatKindOf(*appearance.hatMesh).value_or(art::HatKind::None);
}

}  // namespace vexlo
