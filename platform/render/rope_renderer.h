#pragma once
// RopeRenderer: draws a rope's points as a tube with a material. It is a MeshRenderer, so code that sets the
// material of a list of mesh renderers (skins) treats ropes the same way; its mesh is the tube, rebuilt from
// the points every frame it is drawn.
//
// The points come from, in order: points set with SetPoints, else the IRopePoints given with SetSource, else
// the first IRopePoints component on its own scene object.
//
// Content ("type": "RopeRenderer"): the MeshRenderer fields, "radius" (world units, default 0.05), "sides"
// (around the tube, default 8).
#include <optional>
#include <vector>

#include "platform/content/bounded_field.h"
#include "platform/render/renderer.h"
#include "platform/scene/rope_points.h"

namespace platform {

class RopeRenderer final : public MeshRenderer {
public:
    static void Reflect(TypeBuilder<RopeRenderer>& type);

    void SetSource(Ref<IRopePoints> source) { m_Source = std::move(source); }
    // Fixed points instead of a rope (world space); an empty list goes back to the rope.
    void SetPoints(std::vector<Vector3> points) { m_Points = std::move(points); }

    float radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    int sides() const { return m_Sides; }

    // The points to draw this frame (empty when there is no rope).
    void CollectPoints(std::vector<Vector3>& points) const;

private:
    Ref<IRopePoints> m_Source;
    std::vector<Vector3> m_Points;
    float m_Radius = 0.05f;
    BoundedInt<3, 64> m_Sides{8};  // a tube of more sides costs memory and draws for nothing
};

}  // namespace platform
