#include "platform/render/ray_cast_sphere.h"

namespace platform {

// The octagon (corners at 1 / cos(22.5 degrees) from its centre, so that it holds the unit circle) stands at the
// sphere's centre facing the camera, as wide as the cone of rays that meet the ball of the model's largest
// half-axis is there: every ray that meets the sphere crosses it, and it covers a twentieth more of the screen
// than the sphere. Each corner carries its point in the sphere's local space and the ray from the camera to it
// (along the view for an orthographic camera), taken into local space by the inverse of the model's 3 x 3: its
// cofactors (the normal matrix, the determinant being positive) transposed, over its determinant.
const char* const kRayCastSphereVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec4 a_NormalMatrix0;
layout(location = 7) in vec4 a_NormalMatrix1;
layout(location = 8) in vec4 a_NormalMatrix2;
layout(location = 9) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec3 u_ViewDirection;
uniform float u_Orthographic;
out vec3 v_Local;
out vec3 v_Ray;
out vec3 v_FromCamera;
flat out vec3 v_NormalMatrix0;
flat out vec3 v_NormalMatrix1;
flat out vec3 v_NormalMatrix2;
flat out vec4 v_Color;
void main() {
    vec3 centre = a_Model3.xyz;
    float radius = 0.5 * max(length(a_Model0.xyz), max(length(a_Model1.xyz), length(a_Model2.xyz)));
    vec3 toward = mix(u_CameraPosition - centre, -u_ViewDirection, u_Orthographic);
    float distance = length(toward);
    vec3 back = toward / distance;
    vec3 side = normalize(cross(abs(back.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), back));
    vec3 up = cross(back, side);
    // The cone's radius at the centre; nothing at all with the camera inside the ball.
    float across = u_Orthographic > 0.5 ? radius
                 : distance > radius ? radius * distance / sqrt(distance * distance - radius * radius) : 0.0;
    vec3 world = centre + (side * a_Position.x + up * a_Position.y) * across;
    mat3 toLocal = transpose(mat3(a_NormalMatrix0.xyz, a_NormalMatrix1.xyz, a_NormalMatrix2.xyz)) /
                   dot(a_Model0.xyz, cross(a_Model1.xyz, a_Model2.xyz));
    v_Local = toLocal * (world - centre);
    v_FromCamera = world - u_CameraPosition;
    v_Ray = toLocal * mix(v_FromCamera, u_ViewDirection, u_Orthographic);
    v_NormalMatrix0 = a_NormalMatrix0.xyz;
    v_NormalMatrix1 = a_NormalMatrix1.xyz;
    v_NormalMatrix2 = a_NormalMatrix2.xyz;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

// The ray is the line o + t d through the pixel's point on the octagon; it enters the ball (radius 0.5 around the
// local origin) at the smaller root of |o + t d| = 0.5, and the normal there points away from the centre. The hit
// lies `along` rays from the drawn point, in world space (the ray there runs from the camera, or along the view)
// and in clip space, where it runs from the camera's clip z and w (u_CameraClip) or along the view direction's
// (u_ViewClip) to the drawn point's, which gl_FragCoord holds. Hits nearer than the near plane or past the far
// one are clipped away, as a mesh would be there.
const char* const kRayCastSphereFragment = R"(
in vec3 v_Local;
in vec3 v_Ray;
in vec3 v_FromCamera;
flat in vec3 v_NormalMatrix0;
flat in vec3 v_NormalMatrix1;
flat in vec3 v_NormalMatrix2;
flat in vec4 v_Color;
uniform vec3 u_ViewDirection;
uniform float u_Orthographic;
uniform vec2 u_CameraClip;
uniform vec2 u_ViewClip;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_Lit;
out vec4 o_Color;
void main() {
    float rayLength = length(v_Ray);
    vec3 d = v_Ray / rayLength;
    float b = dot(v_Local, d);
    float h = b * b - (dot(v_Local, v_Local) - 0.25);
    if (h < 0.0) discard;
    float t = -b - sqrt(h);
    float along = t / rayLength;
    vec3 fromCamera = v_FromCamera + along * mix(v_FromCamera, u_ViewDirection, u_Orthographic);
    vec2 clip = vec2(2.0 * gl_FragCoord.z - 1.0, 1.0) / gl_FragCoord.w;
    clip += along * mix(clip - u_CameraClip, u_ViewClip, u_Orthographic);
    if (abs(clip.x) > clip.y) discard;
    gl_FragDepth = 0.5 + 0.5 * clip.x / clip.y;
    vec3 normal = normalize(mat3(v_NormalMatrix0, v_NormalMatrix1, v_NormalMatrix2) * (v_Local + t * d));
    float diffuse = max(dot(normal, -u_LightDirection), 0.0);
    vec3 lit = v_Color.rgb * mix(vec3(1.0), u_Ambient + u_LightColor * diffuse, u_Lit);
    o_Color = vec4(ApplyFog(lit, FogVisibility(fromCamera)), v_Color.a);
}
)";

}  // namespace platform
