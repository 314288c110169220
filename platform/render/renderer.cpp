/*
 * Lets content set a mesh renderer's mesh and material, and keeps the current engine's list of
 * renderers to draw in step with which ones are enabled.
 */
#include "platform/render/renderer.h"

#include "platform/content/type_builder.h"
#include "platform/render/render_world.h"
#include "platform/scene/engine.h"

namespace platform {

RenderWorld& RenderWorld::Get() { return Engine::Current().Service<RenderWorld>(); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::m_Mesh).Field("material", &MeshRenderer::m_Material);
}

void MeshRenderer::OnEnable() { RenderWorld::Join(RenderWorld::Get().renderers, *this); }
void MeshRenderer::OnDisable() { RenderWorld::Leave(RenderWorld::Get().renderers, *this); }

}  // namespace platform

