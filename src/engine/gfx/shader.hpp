// A linked GL program from one GLSL body that serves both GL 3.3 core and GLSL ES 3.00: the
// version line and precisions are put in front at run time. Vertex inputs use the fixed
// locations of VertexAttribute (mesh.hpp).
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/util/result.hpp"
#include "engine/platform/gl_api.hpp"

namespace vexlo {

class ShaderProgram final {
public:
    // `defines` is inserted after the prefix (e.g. "#define SHADOWS 1\n").
    static Result<ShaderProgram> Create(GlApi api, std::string_view vertexBody, std::string_view fragmentBody,
                                        std::string_view defines = {});
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned id() const { return program_; }

    // Setters act on the program in use; unknown names are ignored (the compiler may drop unused uniforms).
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    explicit ShaderProgram(unsigned program) : program_(program) {}
    int Location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace vexlo
