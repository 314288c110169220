#include "app/frame_trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rope.h"
#include "platform/physics/rope_attachment.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace gripling {
namespace {

void AppendNumber(fmt::memory_buffer& out, float value) {
    if (std::isfinite(value))
        fmt::format_to(std::back_inserter(out), "{}", value);
    else
        fmt::format_to(std::back_inserter(out), "null");
}

void AppendVector(fmt::memory_buffer& out, const platform::Vector3& value) {
    out.push_back('[');
    AppendNumber(out, value.x);
    out.append(std::string_view(", "));
    AppendNumber(out, value.y);
    out.append(std::string_view(", "));
    AppendNumber(out, value.z);
    out.push_back(']');
}

// A JSON string: quotes, backslashes and control characters escaped; other bytes (UTF-8) as they are.
void AppendString(fmt::memory_buffer& out, const std::string& text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"': out.append(std::string_view("\\\"")); break;
            case '\\': out.append(std::string_view("\\\\")); break;
            case '\n': out.append(std::string_view("\\n")); break;
            case '\t': out.append(std::string_view("\\t")); break;
            case '\r': out.append(std::string_view("\\r")); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
                else
                    out.push_back(c);
        }
    }
    out.push_back('"');
}

// A body's centre lies inside a wall when the point and the points kDepth from it along each axis all lie in the
// collider: a body resting against a wall has its centre a radius away from it, so this is a body gone through.
constexpr float kDepth = 0.1f;

bool DeepInside(const platform::Collider& wall, const platform::Vector3& point) {
    static const platform::Vector3 kOffsets[] = {{0, 0, 0},       {kDepth, 0, 0}, {-kDepth, 0, 0}, {0, kDepth, 0},
                                                 {0, -kDepth, 0}, {0, 0, kDepth}, {0, 0, -kDepth}};
    for (const platform::Vector3& offset : kOffsets) {
        const platform::Vector3 probe = point + offset;
        if (wall.SimulatedClosestPoint(probe) != probe) return false;
    }
    return true;
}

bool SameBox(const std::optional<std::pair<platform::Vector3, platform::Vector3>>& a,
             const std::optional<std::pair<platform::Vector3, platform::Vector3>>& b) {
    return a.has_value() == b.has_value() && (!a || (a->first == b->first && a->second == b->second));
}

}  // namespace

FrameTrace::FrameTrace(const std::filesystem::path& file) {
    m_File = std::fopen(file.string().c_str(), "wb");
    if (!m_File)
        throw std::runtime_error(fmt::format("--trace: cannot write {}: {}", file.string(), std::strerror(errno)));
}

FrameTrace::~FrameTrace() {
    if (m_File) std::fclose(m_File);
}

void FrameTrace::WriteFrame(platform::Engine& engine) {
    // Everything active in the frame: the active scene's objects, then those kept across loads.
    m_Objects.clear();
    for (platform::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (platform::GameObject* root : scene->RootObjects()) root->CollectHierarchy(m_Objects);
    std::erase_if(m_Objects, [](platform::GameObject* object) {
        return object->IsDestroying() || !object->activeInHierarchy();
    });

    // The walls (solid colliders with no body), their bounds, and the longest rope.
    m_Walls.clear();
    m_Roped.clear();
    std::optional<std::pair<platform::Vector3, platform::Vector3>> bounds;
    std::optional<float> reach;
    for (platform::GameObject* object : m_Objects) {
        for (const auto& collider : object->GetComponents<platform::Collider>()) {
            if (!collider->Enabled() || collider->isTrigger() || collider->attachedRigidbody()) continue;
            if (!collider->IsSimulated()) continue;  // made since the last physics update: not a wall yet
            m_Walls.push_back(collider.Get());
            platform::Vector3 low, high;
            collider->GetSimulatedWorldBounds(low, high);
            if (!bounds)
                bounds.emplace(low, high);
            else
                bounds.emplace(glm::min(bounds->first, low), glm::max(bounds->second, high));
        }
        // A body held by a rope's end (an attachment on its object or below it): the creature's body and limbs.
        for (const auto& end : object->GetComponents<platform::RopeAttachment>())
            if (end->Enabled())
                if (const auto held = object->GetComponentInParent<platform::Rigidbody>()) m_Roped.insert(held.Get());
        for (const auto& rope : object->GetComponents<platform::Rope>()) {
            if (!rope->Enabled()) continue;
            // Its authored length, or longer while it is let out (not the shorter length it is pulled in to).
            const float length = std::max({rope->restLength(), rope->TargetLength(), rope->CurrentRestLength()});
            reach = std::max(reach.value_or(0.0f), length);
        }
    }

    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{{\"frame\": {}, \"bodies\": [", platform::Time::FrameCount());
    bool first = true;
    for (platform::GameObject* object : m_Objects) {
        const platform::Ref<platform::Rigidbody> body = object->GetComponent<platform::Rigidbody>();
        if (!body) continue;
        if (!first) line.append(std::string_view(", "));
        first = false;
        const platform::Vector3 position = object->transform().position();
        fmt::format_to(std::back_inserter(line), "{{\"id\": {}, \"name\": ", object->InstanceId());
        AppendString(line, object->Name());
        line.append(std::string_view(", \"p\": "));
        AppendVector(line, position);
        line.append(std::string_view(", \"v\": "));
        AppendVector(line, body->velocity());
        if (body->isKinematic()) line.append(std::string_view(", \"kinematic\": true"));
        if (m_Roped.count(body.Get())) line.append(std::string_view(", \"roped\": true"));
        bool anyWall = false;
        if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
            for (const platform::Collider* wall : m_Walls) {
                if (!DeepInside(*wall, position)) continue;
                line.append(std::string_view(anyWall ? ", " : ", \"inside\": ["));
                anyWall = true;
                AppendString(line, wall->gameObject().Name());
            }
        if (anyWall) line.push_back(']');
        line.push_back('}');
    }
    line.push_back(']');
    // What changes seldom is written when it changes (and in the first line).
    if (m_First || !SameBox(bounds, m_Bounds)) {
        line.append(std::string_view(", \"bounds\": "));
        if (bounds) {
            line.push_back('[');
            AppendVector(line, bounds->first);
            line.append(std::string_view(", "));
            AppendVector(line, bounds->second);
            line.push_back(']');
        } else {
            line.append(std::string_view("null"));
        }
    }
    if (m_First || reach != m_Reach) {
        line.append(std::string_view(", \"reach\": "));
        if (reach)
            AppendNumber(line, *reach);
        else
            line.append(std::string_view("null"));
    }
    m_First = false;
    m_Bounds = bounds;
    m_Reach = reach;
    line.append(std::string_view("}\n"));
    std::fwrite(line.data(), 1, line.size(), m_File);
    std::fflush(m_File);
}

}  // namespace gripling
