/*
 * Builds GL programs from GLSL text and feeds them uniforms. Create compiles the two stages
 * through Compile, links them, and returns either an owning ShaderProgram or an Error carrying the
 * driver's log. The Set overloads find their uniform through Location, which remembers each lookup
 * for the life of the program. They write to whichever program GL has current, so Use must come
 * before them.
 */
#include "engine/gfx/shader.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <utility>

namespace vexlo {

namespace {

// Shaders and programs have separate query calls, hence the flag; passing the wrong kind makes GL
// raise an error instead of returning the log.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing null, and is 0 when there is no log. At least one
    // character is kept as a buffer, and the loop below trims it off again.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

Result<GLuint> Compile(GLenum stage, GlApi api, std::string_view defines, std::string_view body) {
    // The prefix has to lead because GLSL wants the version line first, and the defines must
    // precede the #ifdef tests in the body. The #line directive restarts numbering, so errors
    // point into the body whatever number of defines came before.
    const std::string source = std::string(ShaderPrefix(api)) + std::string(defines) + "#line 1\n" + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::string log = InfoLog(shader, false);
        // The log is read first, since deleting the shader discards it.
        glDeleteShader(shader);
        return Error{std::string(stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment") + " shader does not compile: " + log};
    }
    return shader;
}

}  // namespace

Result<ShaderProgram> ShaderProgram::Create(GlApi api, std::string_view vertexBody, std::string_view fragmentBody,
                                            std::string_view defines) {
    auto vertex = Compile(GL_VERTEX_SHADER, api, defines, vertexBody);
    if (!vertex) return Error{vertex.error()};
    auto fragment = Compile(GL_FRAGMENT_SHADER, api, defines, fragmentBody);
    if (!fragment) {
        // The vertex stage compiled but has no owner yet, so it is freed by hand.
        glDeleteShader(vertex.value());
        return Error{fragment.error()};
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    glLinkProgram(program);
    // While attached, the shaders are only flagged for deletion; they go when the program does.
    // This covers the failed link below as well.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Error{"Shader program does not link: " + log};
    }
    return ShaderProgram(program);
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// Uniform locations belong to one linked program, so the cache travels with the program name.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), locations_(std::move(other.locations_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// A name GL does not know yields -1, which is cached like any other result. The glUniform calls
// silently ignore that location, so a variant lacking a uniform needs no special case.
int ShaderProgram::Location(const char* name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace vexlo
