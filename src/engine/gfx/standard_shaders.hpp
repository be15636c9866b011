// GLSL body of the renderer's surface shader; features are switched by defines: LIT, TEXTURED, WAVES.
#pragma once

#include <string_view>

namespace vexlo::StandardShaders {

extern const std::string_view SURFACE_VERTEX;
extern const std::string_view SURFACE_FRAGMENT;

}  // namespace vexlo::StandardShaders
