/*
 * Registers a rope's content fields and fills the caller's point list from the first source
 * available, dropping whatever the list held before.
 */
#include "platform/render/rope_renderer.h"

#include <algorithm>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/scene/game_object.h"

namespace platform {

void RopeRenderer::Reflect(TypeBuilder<RopeRenderer>& type) {
    type.Base<MeshRenderer>().Field("radius", &RopeRenderer::m_Radius).Field("sides", &RopeRenderer::m_Sides);
}

void RopeRenderer::CollectPoints(std::vector<Vector3>& points) const {
    points.clear();
    if (!m_Points.empty()) {
        points = m_Points;
        return;
    }
    // A source that is set wins even when it yields no points.
    if (auto source = m_Source) {
        source->GetRopePoints(points);
        return;
    }
    if (auto own = gameObject().GetComponent<IRopePoints>()) own->GetRopePoints(points);
}

}  // namespace platform

