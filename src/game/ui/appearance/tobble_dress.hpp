// Puts an appearance choice on a tobble as the art draws it: the body colour and the hat model.
#pragma once

#include "core/appearance/appearance_descriptions.hpp"
#include "game/art/art_library.hpp"
#include "game/art/hat_models.hpp"

namespace vexlo {

// A choice left open keeps the tobble's own colour or leaves it bare-headed.
void Dress(art::TobbleView& tobble, const TobbleAppearance& appearance);

}  // namespace vexlo
