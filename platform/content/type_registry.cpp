#include "platform/content/type_registry.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/scene/component.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& operation : operations)
        if (operation.name == operationName) return &operation;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    for (const auto& existing : m_Types)
        if (existing->name == info.name)
            throw InvalidOperationException("The type name '" + info.name + "' is registered twice.");
    m_Types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *m_Types.back();
}

void TypeRegistry::EnsureReflected(TypeInfo& info) {
    if (info.reflected) return;
    info.reflected = true;  // before running, so a type naming itself as a base cannot recurse
    if (info.reflect) info.reflect(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (auto& type : m_Types)
        if (type->name == name) {
            EnsureReflected(*type);
            return type.get();
        }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index index) {
    for (auto& type : m_Types)
        if (type->type == index) {
            EnsureReflected(*type);
            return type.get();
        }
    return nullptr;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) { return Find(std::type_index(typeid(object))); }

std::vector<std::string> TypeRegistry::Names(std::optional<TypeKind> kind) const {
    std::vector<std::string> names;
    for (const auto& type : m_Types)
        if (!kind || type->kind == *kind) names.push_back(type->name);
    return names;
}

namespace {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// The scene layer asks the registry for names and orders of components.
const bool s_ProvidersInstalled = [] {
    SetComponentTypeNameProvider([](const Component& component) -> std::string {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
        return type ? type->name : std::string();
    });
    SetComponentOrderProvider([](const Component& component) -> std::optional<int> {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(component);
        return type ? type->executionOrder : std::nullopt;
    });
    return true;
}();

}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = SIZE_MAX;
    for (const auto& candidate : candidates) {
        const std::size_t distance = EditDistance(word, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // Close enough to be a slip of the keyboard: a third of the word, at least two edits.
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    return bestDistance <= allowed ? best : std::string();
}

}  // namespace platform
