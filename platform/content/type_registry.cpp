/*
 * Maps content names and C++ types to TypeInfo entries and suggests spellings for names that do
 * not match. Add stores an entry and indexes it by name and by type; the entry's reflect function
 * runs at the first Find of either kind, and FindFor goes through Find too. ClosestName and
 * DidYouMean use no registry state, only the candidates passed in.
 */
#include "platform/content/type_registry.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/core/message_text.h"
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
    // Every engine's start-up runs the libraries' registration again: the same type under the same name is
    // already here.
    if (auto known = m_ByName.find(info.name); known != m_ByName.end()) {
        // The new info is dropped; the first entry stays, with whatever reflection has filled in.
        if (known->second->type == info.type) return *known->second;
        throw InvalidOperationException("The type name '" + info.name + "' is registered twice.");
    }
    // Each TypeInfo has its own allocation, so the pointers in both maps and in callers' hands
    // survive growth of m_Types.
    m_Types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo& added = *m_Types.back();
    m_ByName.emplace(added.name, &added);
    // emplace keeps an existing key: a type added under a second name is found by both names, but
    // by type it still gives the first entry.
    m_ByType.emplace(added.type, &added);
    return added;
}

bool TypeRegistry::Contains(std::type_index type) const { return m_ByType.count(type) > 0; }

void TypeRegistry::EnsureReflected(TypeInfo& info) {
    if (info.reflected) return;
    info.reflected = true;  // before running, so a type naming itself as a base cannot recurse
    if (info.reflect) info.reflect(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const auto found = m_ByName.find(std::string(name));
    if (found == m_ByName.end()) return nullptr;
    EnsureReflected(*found->second);
    return found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index index) {
    const auto found = m_ByType.find(index);
    if (found == m_ByType.end()) return nullptr;
    EnsureReflected(*found->second);
    return found->second;
}

// Matches the exact dynamic type: an unregistered class gives nullptr even when its base is
// registered.
const TypeInfo* TypeRegistry::FindFor(const Object& object) { return Find(std::type_index(typeid(object))); }

std::vector<std::string> TypeRegistry::Names(std::optional<TypeKind> kind) const {
    std::vector<std::string> names;
    for (const auto& type : m_Types)
        if (!kind || type->kind == *kind) names.push_back(type->name);
    return names;
}

namespace {

// Levenshtein distance, ignoring case, in two rows instead of a full table. After row i,
// previous[j] is the cost of turning the first i characters of a into the first j of b. "Opne" to
// "Open" costs 2: swapped neighbours count as two replacements.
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



}  // namespace

std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates) {
    if (word.size() > kLongestHintedWord) return {};
    // Close enough to be a slip of the keyboard: a third of the word, at least two edits.
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    std::string best;
    std::size_t bestDistance = SIZE_MAX;
    for (const auto& candidate : candidates) {
        // The distance is at least the difference in length: a candidate too long or short is not measured.
        const std::size_t gap = candidate.size() > word.size() ? candidate.size() - word.size() : word.size() - candidate.size();
        if (gap > allowed) continue;
        const std::size_t distance = EditDistance(word, candidate);
        // Strictly less, so the first of equally close candidates wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // If no candidate was measured, bestDistance is still SIZE_MAX and the result is empty.
    return bestDistance <= allowed ? best : std::string();
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string hint = ClosestName(word, candidates);
    return hint.empty() ? std::string() : "; did you mean " + Quoted(hint) + "?";
}

}  // namespace platform
