#pragma once
// Prefab<T>: a field that names a template whose root carries a T (Prefab<GameObject> for any template). In
// content: {"template": "Key"}. The template itself, with its JSON, is in template.h; Instantiate (instantiate.h)
// makes a copy.
#include <memory>
#include <string>

namespace platform {

class Template;

// The template's name (defined beside Template, so this header stays free of its JSON).
const std::string& TemplateName(const Template& source);

template <class T>
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const Template> source) : m_Template(std::move(source)) {}
    bool IsSet() const { return static_cast<bool>(m_Template); }
    explicit operator bool() const { return IsSet(); }
    const std::shared_ptr<const Template>& Source() const { return m_Template; }
    std::string Name() const { return m_Template ? TemplateName(*m_Template) : std::string(); }
    friend bool operator==(const Prefab& a, const Prefab& b) { return a.m_Template == b.m_Template; }

private:
    std::shared_ptr<const Template> m_Template;
};

}  // namespace platform
