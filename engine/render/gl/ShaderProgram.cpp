/*
 * Compiles a vertex and a fragment shader, links them and looks up uniform locations, logging the
 * driver's message at whichever step fails. Build first drops the previous program, so after a
 * failure the object holds none and its id is 0.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null; a length of 0 still gets a buffer of one
    // byte.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    Debug::LogError("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                    " did not compile: " + log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() { Destroy(); }

bool ShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    Destroy();
    // Stored as a view, so the characters must stay alive for as long as Uniform may print them.
    _name = name;
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is skipped when the vertex stage failed, so only the first error is
    // logged.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(_program, length, nullptr, log.data());
    Debug::LogError("Shader " + std::string(name) + " did not link: " + log);
    Destroy();
    return false;
}

void ShaderProgram::Destroy() {
    if (_program) glDeleteProgram(_program);
    _program = 0;
}

int ShaderProgram::Uniform(const char* name) const {
    const GLint location = _program ? glGetUniformLocation(_program, name) : -1;
    if (location < 0) Debug::LogError("Shader " + std::string(_name) + " has no uniform " + name);
    return location;
}

}  // namespace Engine
