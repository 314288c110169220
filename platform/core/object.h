#pragma once
// The base of everything the engine owns: scene objects, components and data assets.
// The engine holds the only owning pointer; everyone else holds a Ref (ref.h), which reads as gone once the
// engine has destroyed the object. Liveness lives in a small shared token, so a Ref never dangles.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Unique for the run; never reused.
    std::uint64_t InstanceId() const { return m_InstanceId; }

    // False once the engine has destroyed the object (it may still be in memory until released).
    bool IsAlive() const { return m_Life->alive; }
    const std::shared_ptr<const LifeToken>& Life() const { return m_ConstLife; }

    // Engine only: from now on every Ref to this object is gone.
    void MarkGone() { m_Life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_Life;
    std::shared_ptr<const LifeToken> m_ConstLife;
    std::string m_Name;
    std::uint64_t m_InstanceId;
};

}  // namespace platform
