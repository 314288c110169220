/*
 * Turns a camera's settings and transform into view and projection matrices, and uses them to
 * convert between screen pixels, viewport points, world positions and rays. The matrices are not
 * cached: each conversion builds them from the current fields, transform and screen size. Enabled
 * cameras join a list in RenderWorld, which main() searches for the one to use.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/type_builder.h"
#include "platform/core/screen.h"
#include "platform/render/render_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

GRIPLING_ENUM_NAMES(platform::CameraClearFlags, {platform::CameraClearFlags::Skybox, "Skybox"},
                    {platform::CameraClearFlags::SolidColor, "SolidColor"})

namespace platform {

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::m_Orthographic)
        .Field("fieldOfView", &Camera::m_FieldOfView)
        .Field("orthographicSize", &Camera::m_OrthographicSize)
        .Field("nearClipPlane", &Camera::m_NearClipPlane)
        .Field("farClipPlane", &Camera::m_FarClipPlane)
        .Field("clearFlags", &Camera::m_ClearFlags)
        .Field("backgroundColor", &Camera::m_BackgroundColor);
}

Ref<Camera> Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (const auto& entry : RenderWorld::Get().cameras) {
        Camera* camera = entry.Get();
        if (!camera || camera->IsDestroying() || !camera->IsActiveAndEnabled()) continue;
        // The lowest creation order wins, so a camera's place in the list does not matter. One
        // pass tracks both candidates, and a tagged camera is preferred at the end even if it is
        // newer.
        auto earlier = [&](Camera* best) { return !best || camera->CreationOrder() < best->CreationOrder(); };
        if (earlier(first)) first = camera;
        if (camera->gameObject().CompareTag("MainCamera") && earlier(tagged)) tagged = camera;
    }
    return Ref<Camera>(tagged ? tagged : first);
}

void Camera::OnEnable() { RenderWorld::Join(RenderWorld::Get().cameras, *this); }
void Camera::OnDisable() { RenderWorld::Leave(RenderWorld::Get().cameras, *this); }

// At least one pixel, so aspect() and the conversions below do not divide by zero when the screen
// has no size.
int Camera::pixelWidth() const { return std::max(Screen::Width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::Height(), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
    // The scene looks along +z; OpenGL's view space looks along -z, hence the flip of z.
    const Transform& placed = transform();
    // The transform's scale is left out, so scaling the object does not distort the view.
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), placed.position()) * glm::mat4_cast(placed.rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    // The setters accept any value, so the planes are put in order here: a near of 0.3 with a far
    // of 0.1 gives a far of about 0.3003.
    const float nearPlane = std::max(m_NearClipPlane, 1e-4f);
    const float farPlane = std::max(m_FarClipPlane, nearPlane * 1.001f);
    if (m_Orthographic) {
        const float halfHeight = m_OrthographicSize;
        const float halfWidth = halfHeight * aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(m_FieldOfView, 1e-3f, 179.0f)), aspect(), nearPlane, farPlane);
}

CameraRay Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const float ndcX = viewportPoint.x * 2 - 1;
    const float ndcY = viewportPoint.y * 2 - 1;
    // Depths -1 and 1 are the near and far planes in OpenGL's range. A point unprojected on each
    // gives a line that serves both projections, and dividing by w undoes the perspective. The z
    // of viewportPoint is not used.
    const Vector4 nearPoint = inverse * Vector4(ndcX, ndcY, -1, 1);
    const Vector4 farPoint = inverse * Vector4(ndcX, ndcY, 1, 1);
    const Vector3 nearWorld = Vector3(nearPoint) / nearPoint.w;
    const Vector3 farWorld = Vector3(farPoint) / farPoint.w;
    CameraRay ray;
    ray.origin = nearWorld;
    ray.direction = glm::normalize(farWorld - nearWorld);
    return ray;
}

CameraRay Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay({screenPoint.x / static_cast<float>(pixelWidth()),
                               screenPoint.y / static_cast<float>(pixelHeight()), 0});
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    // In perspective, w is the distance in front of the camera, so a point level with the camera
    // would divide by zero. A point behind has a negative w and lands mirrored on the screen; the
    // negative z returned tells the caller.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector3 ndc = Vector3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    // Unproject onto the view-space plane at depth z in front of the camera.
    const Matrix4 projection = projectionMatrix();
    // Projected depth depends only on the distance along the view axis, so a point on that axis is
    // enough to turn z into the depth the inverse needs.
    const Vector4 atDepth = projection * Vector4(0, 0, -screenPoint.z, 1);
    const float ndcZ = atDepth.z / atDepth.w;
    const float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2 - 1;
    const float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2 - 1;
    const Vector4 world = glm::inverse(projection * worldToCameraMatrix()) * Vector4(ndcX, ndcY, ndcZ, 1);
    return Vector3(world) / world.w;
}

}  // namespace platform

