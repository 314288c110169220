#pragma once
// Renderer2D: draws Draw2D's recorded commands with OpenGL into the bound framebuffer, batching quads that share
// a texture and a clip rectangle. Needs a current GL context for its whole life.
#include <memory>
#include <vector>

#include "platform/render/draw_2d.h"
#include "platform/render/shader_program.h"

namespace platform {

class Renderer2D {
public:
    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    void Draw(const std::vector<DrawCommand2D>& commands, int width, int height);

    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    // The triangles of an image command (fill applied), positions transformed; exposed for tests.
    static void ImageTriangles(const DrawCommand2D& command, std::vector<Vertex>& out);

private:
    struct Batch {
        unsigned int texture = 0;
        bool alphaTexture = false;
    };
    void Flush();
    void Use(unsigned int texture, bool alphaTexture);
    void AddText(const DrawCommand2D& command);
    unsigned int TextureOf(const std::shared_ptr<Texture>& texture);
    void ApplyClip();

    std::unique_ptr<ShaderProgram> m_Program;
    unsigned int m_VertexArray = 0, m_VertexBuffer = 0, m_WhiteTexture = 0;
    std::vector<Vertex> m_Vertices;
    Batch m_Batch;
    std::vector<Rect> m_Clips;
    std::vector<unsigned int> m_OwnedTextures;
};

}  // namespace platform
