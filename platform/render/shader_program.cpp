/*
 * Builds OpenGL programs from vertex and fragment sources and owns the linked result until
 * destruction. Both stages go through one compile helper that puts the version header in front,
 * and any failure releases the GL objects made so far before it throws with the driver's log. A
 * counter of context generations and a test for CPU renderers stand beside it; apart from the
 * counter and the header text, everything here needs a current context.
 */
#include "platform/render/shader_program.h"

#include <fmt/format.h>

#include "platform/core/errors.h"
#include "platform/render/gl_api.h"

namespace platform {
namespace {

// Stays 0 until the first NextGlContextGeneration call, which makes it 1 and returns that new
// value.
std::uint64_t s_ContextGeneration = 0;

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    // GLSL wants the version directive ahead of all other code, so a body must not bring its own.
    const std::string source = std::string(ShaderProgram::VersionHeader()) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        glDeleteShader(shader);
        throw NotSupportedException(fmt::format("shader '{}' ({}) does not compile: {}", name,
                                                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
    }
    return shader;
}

}  // namespace

std::uint64_t CurrentGlContextGeneration() { return s_ContextGeneration; }
std::uint64_t NextGlContextGeneration() { return ++s_ContextGeneration; }

bool IsSoftwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null without a current context; that counts as not software.
    if (!renderer) return false;
    const std::string_view name(renderer);
    // Searched as substrings, because drivers add details such as versions around the name.
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

std::string_view ShaderProgram::VersionHeader() {
#if defined(GRIPLING_GLES)
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The constructor has not finished, so no destructor will run: the vertex shader must be
        // freed here.
        glDeleteShader(vertex);
        throw;
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glLinkProgram(m_Program);
    // Attached shaders are only marked for deletion and go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(m_Program, sizeof info, nullptr, info);
        glDeleteProgram(m_Program);
        m_Program = 0;
        throw NotSupportedException(fmt::format("shader '{}' does not link: {}", name, info));
    }
}

ShaderProgram::~ShaderProgram() {
    if (m_Program) glDeleteProgram(m_Program);
}

void ShaderProgram::Use() const { glUseProgram(m_Program); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(m_Program, name); }

}  // namespace platform
