#pragma once
// Camera: a view of the scene, perspective or orthographic, looking along its transform's forward (+z) with its
// up (+y) upward. The main camera (Camera::main()) is the first enabled camera tagged "MainCamera", else the
// first enabled camera; "first" is the order in which they were created. Only the main camera draws.
//
// Screen points are pixels of the screen, origin at the bottom left, y up; z is the distance from the camera
// in world units where it matters (ScreenToWorldPoint).
//
// Content ("type": "Camera"): "orthographic" (bool), "fieldOfView" (vertical, degrees, default 60),
// "orthographicSize" (half the view's height in world units, default 5), "nearClipPlane" (0.3),
// "farClipPlane" (1000), "clearFlags" ("Skybox" or "SolidColor"), "backgroundColor".
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

// A half-line from `origin` along `direction` (unit length).
struct CameraRay {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox, SolidColor };

class Camera final : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    // The main camera of the loaded scenes, or gone when there is none.
    static Ref<Camera> main();

    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float nearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float farClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    const Color& backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to the camera's view space (OpenGL convention: looking down -z).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // The ray from the camera through a screen point (pixels, y up): for perspective from the camera's position
    // through the point on the near plane, for orthographic from the point on the near plane along forward.
    CameraRay ScreenPointToRay(const Vector3& screenPoint) const;
    CameraRay ScreenPointToRay(const Vector2& screenPoint) const { return ScreenPointToRay(Vector3(screenPoint, 0)); }
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
    CameraRay ViewportPointToRay(const Vector3& viewportPoint) const;
    // The screen point of a world position; z is its distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world position at screen point (x, y) and z world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Orthographic = false;
    float m_FieldOfView = 60;
    float m_OrthographicSize = 5;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace platform
