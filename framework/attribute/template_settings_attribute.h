#pragma once
// TemplateSettingsAttribute: a marker that editor tooling reads to find a class's data assets (the folder that
// holds them and a display name). Attach it to a class, at namespace scope:
//
//   GRIPLING_TEMPLATE_SETTINGS(Main::Levels::LevelsData, "content/data/levels", "Levels Data")
//
// and read it with Engine::Attribute::TemplateSettingsOf<T>(). Nothing reads it while the game runs.
#include <optional>
#include <string>
#include <type_traits>

namespace Engine::Attribute {

class TemplateSettingsAttribute {
public:
    TemplateSettingsAttribute(std::string path, std::string name) : m_Path(std::move(path)), m_Name(std::move(name)) {}
    const std::string& path() const { return m_Path; }
    const std::string& name() const { return m_Name; }

private:
    std::string m_Path;
    std::string m_Name;
};

// Specialised by GRIPLING_TEMPLATE_SETTINGS; classes only.
template <class T>
struct TemplateSettings {
    static constexpr bool marked = false;
};

template <class T>
std::optional<TemplateSettingsAttribute> TemplateSettingsOf() {
    if constexpr (TemplateSettings<T>::marked)
        return TemplateSettings<T>::Get();
    else
        return std::nullopt;
}

}  // namespace Engine::Attribute

#define GRIPLING_TEMPLATE_SETTINGS(Class, Path, Name)                                              \
    template <>                                                                                    \
    struct Engine::Attribute::TemplateSettings<Class> {                                            \
        static_assert(std::is_class_v<Class>, "template settings go on classes only");             \
        static constexpr bool marked = true;                                                       \
        static TemplateSettingsAttribute Get() { return TemplateSettingsAttribute(Path, Name); }   \
    };
