// Pictures of the tobble's hats for the appearance cards, rendered offscreen with the game's own
// renderer and lighting so that they match the hats on the tobble. Needs a current GL context.
#pragma once

#include "core/util/result.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/renderer.hpp"
#include "game/art/art_library.hpp"

namespace vexlo::art {

// The hat alone, seen from the front and a little above, filling most of a `size` square picture
// on transparent pixels. None gives a transparent picture.
Result<Image> RenderHatPicture(Renderer& renderer, const ArtLibrary& art, HatKind hat, int size);

// The tobble in `pose` seen from its front and a little above, on transparent pixels: the
// appearance screen's preview and pictures of the hats as worn.
Result<Image> RenderTobblePortrait(Renderer& renderer, const ArtLibrary& art,
                                   const TobbleView& pose, int width, int height);

}  // namespace vexlo::art
