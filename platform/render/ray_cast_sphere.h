#pragma once
// Shader sources of ray-cast spheres, for software renderers. A sphere is drawn as a flat octagon facing the
// camera that covers it on the screen; each pixel finds where the ray from the camera enters the exact ball (in
// the sphere's local space, so any scale and turn of a model that keeps handedness is right: an ellipsoid too),
// and is lit, fogged and given its depth there. A software renderer pays per triangle for binning: 6 triangles
// bin far faster than the hundreds of a tessellated sphere, and the outline is exactly round.
//
// Joined with the fog functions (FOG_MODE) like the lit programs, and drawn with the same instance attributes.

namespace platform {

extern const char* const kRayCastSphereVertex;
extern const char* const kRayCastSphereFragment;

}  // namespace platform
