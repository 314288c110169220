#pragma once
// ShaderProgram: a vertex and fragment shader pair linked into a program. Sources are written in the common
// subset of GLSL 3.30 core and GLSL ES 3.00; only the version line (and ES precision) is prepended here.
#include <string>
#include <string_view>

namespace platform {

class ShaderProgram {
public:
    // Compiles and links; throws NotSupportedException with the driver's log naming `name` when that fails.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned int Id() const { return m_Program; }
    // Location of a uniform (-1 when the linker dropped it).
    int Uniform(const char* name) const;

    // The line every shader source starts with in this build.
    static std::string_view VersionHeader();

private:
    unsigned int m_Program = 0;
};

}  // namespace platform
