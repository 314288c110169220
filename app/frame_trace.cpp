#include "app/frame_trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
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
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "{{\"frame\": {}, \"bodies\": [", platform::Time::FrameCount());
    bool first = true;
    for (platform::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        m_Objects.clear();
        for (platform::GameObject* root : scene->RootObjects()) root->CollectHierarchy(m_Objects);
        for (platform::GameObject* object : m_Objects) {
            if (object->IsDestroying() || !object->activeInHierarchy()) continue;
            const platform::Ref<platform::Rigidbody> body = object->GetComponent<platform::Rigidbody>();
            if (!body) continue;
            if (!first) line.append(std::string_view(", "));
            first = false;
            fmt::format_to(std::back_inserter(line), "{{\"id\": {}, \"name\": ", object->InstanceId());
            AppendString(line, object->Name());
            line.append(std::string_view(", \"p\": "));
            AppendVector(line, object->transform().position());
            line.append(std::string_view(", \"v\": "));
            AppendVector(line, body->velocity());
            line.push_back('}');
        }
    }
    line.append(std::string_view("]}\n"));
    std::fwrite(line.data(), 1, line.size(), m_File);
    std::fflush(m_File);
}

}  // namespace gripling
