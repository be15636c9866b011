// Puts an appearance choice on a tobble as the art draws it: the body colour and the hat model.
#pragma once

#include <optional>
#include <string_view>

#include "core/appearance/appearance_descriptions.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

// The hat model of a pack's hat identifier; none for an identifier without a model.
std::optional<art::HatKind> HatKindOf(std::string_view hatId);

// A choice left open keeps the tobble's own colour or leaves it bare-headed.
void Dress(art::TobbleView& tobble, const TobbleAppearance& appearance);

}  // namespace vexlo
