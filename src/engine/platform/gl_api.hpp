// Which OpenGL flavour the window's context speaks; shaders pick their version line from it.
#pragma once

#include <string_view>

namespace vexlo {

enum class GlApi {
    Desktop33,  // OpenGL 3.3 core profile
    Es30,       // OpenGL ES 3.0 (EGL drivers, phones, SDL's offscreen driver)
};

// The first lines of every shader for the given API: the version and default precisions.
std::string_view ShaderPrefix(GlApi api);

}  // namespace vexlo
