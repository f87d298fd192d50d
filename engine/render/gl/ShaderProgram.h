#pragma once
#include <string_view>

namespace Engine {

// A linked GLSL program. Needs a current GL context for every call.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log as an error naming `name`.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Destroy();
    unsigned id() const { return _program; }
    // -1 (and an error) for a uniform the program lacks; GL ignores writes to -1.
    int Uniform(const char* name) const;

private:
    unsigned _program = 0;
    std::string_view _name;
};

}  // namespace Engine
