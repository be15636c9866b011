/*
 * Supplies the opening lines of a shader: #version must come first, and ES lacks default
 * precisions for types such as sampler2DShadow.
 */
#include "engine/platform/gl_api.hpp"

namespace vexlo {

std::string_view ShaderPrefix(GlApi api) {
    if (api == GlApi::Es30) {
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

}  // namespace vexlo
