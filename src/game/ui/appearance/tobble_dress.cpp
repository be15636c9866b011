/*
 * Copies only the choices that are set, leaving the tobble's other fields untouched; a hat id
 * unknown to HatKindById becomes HatKind::None.
 */
#include "game/ui/appearance/tobble_dress.hpp"

namespace vexlo {

void Dress(art::TobbleView& tobble, const TobbleAppearance& appearance) {
    if (appearance.color) {
        tobble.bodyColor = {appearance.color->r, appearance.color->g, appearance.color->b, 1.0f};
    }
    if (appearance.hatMesh) {
        tobble.hat = art::HatKindById(*appearance.hatMesh).value_or(art::HatKind::None);
    }
}

}  // namespace vexlo
