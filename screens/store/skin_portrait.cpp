#include "screens/store/skin_portrait.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "screens/icon_shapes.h"
#include "screens/store/shape_textures.h"

namespace Main::store {
namespace {

using platform::Color;
using platform::Vector2;
using Kind = SkinPortrait::Shape::Kind;

// The creature at rest, as its template builds it: a body 1.5 across, limbs 0.8 across on ropes 0.2 thick, and
// the head's container 1.05 above the body's centre.
constexpr float kBodyDiameter = 1.5f;
constexpr float kLimbDiameter = 0.8f;
constexpr float kRopeThickness = 0.2f;
constexpr Vector2 kLimbs[] = {{1.9f, 0.9f}, {-1.9f, 0.9f}, {1.3f, -1.9f}, {-1.3f, -1.9f}};
constexpr Vector2 kHeadPosition{0.0f, 1.05f};
// The creature at rest with room for a head's ears and horns.
constexpr Vector2 kFrameMin{-2.35f, -2.35f};
constexpr Vector2 kFrameMax{2.35f, 2.3f};
// Parts of the head sit in front of the body.
constexpr float kHeadDepth = -1.0f;
const Color kNeutral{0.7f, 0.7f, 0.7f, 1.0f};

const std::shared_ptr<platform::Texture>& Disc() {
    return Main::UI::IconShapes::Texture(Main::UI::IconShape::Disc);
}

Color ColorOf(const platform::Ref<platform::Material>& material) { return material ? material->color() : kNeutral; }

Color Darker(const Color& color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

// A mesh seen from the front: its shape and its size for a scale of 1 (the engine's primitives).
std::pair<Kind, Vector2> Outline(platform::PrimitiveType mesh) {
    switch (mesh) {
        case platform::PrimitiveType::Sphere: return {Kind::Ellipse, {1, 1}};
        case platform::PrimitiveType::Capsule: return {Kind::Capsule, {1, 2}};
        case platform::PrimitiveType::Cylinder: return {Kind::Box, {1, 2}};
        case platform::PrimitiveType::Cone: return {Kind::Triangle, {1, 1}};
        case platform::PrimitiveType::Cube:
        case platform::PrimitiveType::Quad: break;
    }
    return {Kind::Box, {1, 1}};
}

// Active below the holder (the holder itself is kept inactive so nothing in the copy wakes).
bool ShownBelow(const platform::GameObject& object, const platform::Transform& holder) {
    for (const platform::Transform* at = &object.transform(); at && at != &holder; at = at->parent())
        if (!at->gameObject().activeSelf()) return false;
    return true;
}

void DrawShape(const SkinPortrait::Shape& shape, const Vector2& centre, float scale, const Color& tint) {
    const Vector2 size = shape.size * scale;
    const platform::Rect rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    const Color color{shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b, shape.color.a * tint.a};
    const bool turned = std::abs(shape.rotationDegrees) > 0.01f;
    if (turned) {
        platform::Matrix4 turn = glm::translate(platform::Matrix4(1.0f), platform::Vector3(centre, 0.0f));
        turn = glm::rotate(turn, glm::radians(shape.rotationDegrees), platform::Vector3(0, 0, 1));
        turn = glm::translate(turn, platform::Vector3(-centre, 0.0f));
        platform::Draw2D::PushTransform(turn);
    }
    switch (shape.kind) {
        case Kind::Ellipse: platform::Draw2D::Image(rect, shapes::ShadedDisc(), color); break;
        case Kind::Box: platform::Draw2D::Rectangle(rect, color); break;
        case Kind::Triangle: platform::Draw2D::Image(rect, shapes::Triangle(), color); break;
        case Kind::Capsule: {
            // A bar with round ends along its longer side.
            const bool upright = rect.height >= rect.width;
            const float across = upright ? rect.width : rect.height;
            if (upright) {
                platform::Draw2D::Rectangle({rect.x, rect.y + across * 0.5f, across, rect.height - across}, color);
                platform::Draw2D::Image({rect.x, rect.y, across, across}, Disc(), color);
                platform::Draw2D::Image({rect.x, rect.yMax() - across, across, across}, Disc(), color);
            } else {
                platform::Draw2D::Rectangle({rect.x + across * 0.5f, rect.y, rect.width - across, across}, color);
                platform::Draw2D::Image({rect.x, rect.y, across, across}, Disc(), color);
                platform::Draw2D::Image({rect.xMax() - across, rect.y, across, across}, Disc(), color);
            }
            break;
        }
    }
    if (turned) platform::Draw2D::PopTransform();
}

}  // namespace

void SkinPortrait::Reflect(platform::TypeBuilder<SkinPortrait>& type) {
    type.Base<platform::Graphic>()
        .Field("_skin", &SkinPortrait::_skin)
        .Field("_defaultHead", &SkinPortrait::_defaultHead);
}

void SkinPortrait::Awake() {
    if (m_Shapes.empty() && _skin) SetSkin(_skin);
}

void SkinPortrait::SetSkin(const platform::Ref<Control::VisualizerFolder::CharacterSkinSettings>& skin) {
    _skin = skin;
    m_Shapes.clear();
    if (!skin) return;
    const Color body = ColorOf(skin->Body());
    const Color limb = ColorOf(skin->Leg());
    const Color rope = ColorOf(skin->Rope());

    for (const Vector2& at : kLimbs) {
        const Vector2 middle = at * 0.5f;
        const float length = glm::length(at);
        m_Shapes.push_back({Kind::Box, middle, {length, kRopeThickness},
                            glm::degrees(std::atan2(at.y, at.x)), 1.0f, rope});
    }
    for (const Vector2& at : kLimbs) m_Shapes.push_back({Kind::Ellipse, at, {kLimbDiameter, kLimbDiameter}, 0, 0.5f, limb});
    m_Shapes.push_back({Kind::Ellipse, {0, 0}, {kBodyDiameter, kBodyDiameter}, 0, 0.0f, body});
    AddHead(skin->HeadTemplate() ? skin->HeadTemplate() : _defaultHead, body);

    std::stable_sort(m_Shapes.begin(), m_Shapes.end(),
                     [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
    // Every portrait starts from the same frame, so creatures come out the same size from tile to tile; a part
    // reaching past it widens the frame.
    m_Min = kFrameMin;
    m_Max = kFrameMax;
    for (const Shape& shape : m_Shapes) {
        // Turned parts are bounded by their diagonal.
        const float reach = std::abs(shape.rotationDegrees) > 0.01f ? glm::length(shape.size) * 0.5f : 0.0f;
        const Vector2 half = reach > 0 ? Vector2(reach) : shape.size * 0.5f;
        m_Min = glm::min(m_Min, shape.centre - half);
        m_Max = glm::max(m_Max, shape.centre + half);
    }
}

void SkinPortrait::AddHead(const platform::Prefab<platform::GameObject>& head, const Color& bodyColor) {
    if (!head) return;
    const std::size_t headStart = m_Shapes.size();
    // A copy under an inactive holder: nothing in it wakes, draws or touches anything, and it goes at the
    // frame's end. Its parts are read where the template places them.
    platform::Engine& engine = platform::Engine::Current();
    platform::GameObject& holder = engine.ActiveScene().CreateObject("Portrait head");
    holder.SetActive(false);
    platform::Instantiate(*head.Source(), &holder.transform());
    std::vector<platform::GameObject*> objects;
    holder.CollectHierarchy(objects);
    for (platform::GameObject* object : objects) {
        if (!ShownBelow(*object, holder.transform())) continue;
        for (const auto& renderer : object->GetComponents<platform::MeshRenderer>()) {
            if (!renderer->Enabled()) continue;
            const platform::Transform& placed = object->transform();
            const auto [kind, unit] = Outline(renderer->mesh());
            const platform::Vector3 position = placed.position();
            const platform::Vector3 scale = placed.lossyScale();
            Shape shape;
            shape.kind = kind;
            shape.centre = kHeadPosition + Vector2(position.x, position.y);
            shape.size = unit * glm::abs(Vector2(scale.x, scale.y));
            shape.rotationDegrees = placed.eulerAngles().z;
            shape.depth = kHeadDepth + position.z;
            shape.color = renderer->material() ? renderer->material()->color() : bodyColor;
            if (kind != Kind::Ellipse) shape.color = Darker(shape.color, 0.9f);
            m_Shapes.push_back(shape);
        }
    }
    engine.Destroy(holder);
    TuckBehindSkull(headStart);
}

void SkinPortrait::TuckBehindSkull(std::size_t headStart) {
    // The skull is the head's largest round part. In depth a part level with its centre pokes out of it only
    // where it reaches past its outline, so a part centred inside the outline (an ear on the side) is drawn
    // behind the skull, not across the face.
    const Shape* skull = nullptr;
    for (std::size_t i = headStart; i < m_Shapes.size(); ++i)
        if (m_Shapes[i].kind == Kind::Ellipse &&
            (!skull || m_Shapes[i].size.x * m_Shapes[i].size.y > skull->size.x * skull->size.y))
            skull = &m_Shapes[i];
    if (!skull) return;
    const Shape outline = *skull;
    for (std::size_t i = headStart; i < m_Shapes.size(); ++i) {
        Shape& shape = m_Shapes[i];
        if (&shape == skull || shape.depth < outline.depth - 1e-4f) continue;
        const Vector2 offset = (shape.centre - outline.centre) / (outline.size * 0.5f);
        if (glm::dot(offset, offset) < 1.0f) shape.depth = std::max(shape.depth, outline.depth + 1e-3f);
    }
}

void SkinPortrait::Draw(const platform::Rect& pixels, const platform::UiDrawContext&) const {
    if (m_Shapes.empty() || pixels.width <= 0 || pixels.height <= 0) return;
    const Vector2 extent = glm::max(m_Max - m_Min, Vector2(0.01f));
    const float scale = std::min(pixels.width / extent.x, pixels.height / extent.y);
    const Vector2 middle = (m_Min + m_Max) * 0.5f;
    const Vector2 rectCentre{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
    const Color tint = DrawColor();
    for (const Shape& shape : m_Shapes) DrawShape(shape, rectCentre + (shape.centre - middle) * scale, scale, tint);
}

}  // namespace Main::store
