/*
 * Tracks where in a JSON file the reader is, which objects it has declared and what work must
 * wait. PathScope objects push and pop path elements as reading descends, and Fail puts the joined
 * path into the error it throws. Ids and external objects sit in maps of plain pointers that own
 * nothing. RunDeferred has to come after the objects its work looks up are declared.
 */
#include "platform/content/load_context.h"

#include "platform/core/message_text.h"

namespace platform {

std::string LoadContext::Path() const {
    std::string path = m_BasePath;
    for (const auto& element : m_Path) path += element;
    // Elements carry their own separator, so ".objects", "[2]" and ".name" join to
    // ".objects[2].name", and the leading dot is then dropped.
    if (!path.empty() && path[0] == '.') path.erase(0, 1);
    return path.empty() ? "(top)" : path;
}

namespace {
// A name of letters, digits and underscores, perhaps with indices after it ("args[0]").
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kQuotedValueBytes) return false;
    std::size_t at = 0;
    while (at < name.size() && ((name[at] >= 'a' && name[at] <= 'z') || (name[at] >= 'A' && name[at] <= 'Z') ||
                                (name[at] >= '0' && name[at] <= '9') || name[at] == '_'))
        ++at;
    // At least one name character must come before an index: "args[0]" passes, while "[0]",
    // "args[]" and "args[0]x" do not.
    if (at == 0) return false;
    while (at < name.size()) {
        if (name[at++] != '[') return false;
        const std::size_t digits = at;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
        if (at == digits || at >= name.size() || name[at++] != ']') return false;
    }
    return true;
}
}  // namespace

LoadContext::PathScope::PathScope(LoadContext& context, std::string element) : m_Context(context) {
    // "size" becomes ".size", while "._value" and "[3]" keep the separator they came with.
    if (!element.empty() && element[0] != '.' && element[0] != '[') element.insert(0, ".");
    // A key from the file that is not a plain name is written ["key"], escaped and cut, so the path stays one
    // short line whatever the file holds.
    if (!element.empty() && element[0] == '.' && !IsPlainName(std::string_view(element).substr(1)))
        element = "[" + Quoted(std::string_view(element).substr(1)) + "]";
    context.m_Path.push_back(std::move(element));
}

LoadContext::PathScope::PathScope(LoadContext& context, std::size_t index) : m_Context(context) {
    context.m_Path.push_back("[" + std::to_string(index) + "]");
}

// Pops the last element whichever it is, so scopes on one context must end in reverse order of
// creation, as local variables do.
LoadContext::PathScope::~PathScope() { m_Context.m_Path.pop_back(); }

void LoadContext::Fail(const std::string& message) const {
    throw ContentError(OneLine(m_File + ": " + Path() + ": " + message));
}

namespace {
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "the text " + Quoted(value.get_ref<const std::string&>());
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return value.dump();
    }
}
}  // namespace

void LoadContext::Expected(const std::string& what, const Json& got) const {
    Fail("expected " + what + ", got " + Describe(got));
}

void LoadContext::DeclareId(const std::string& id, Object& object) {
    if (!m_Ids.emplace(id, &object).second) Fail("the id " + Quoted(id) + " is used twice in this file");
}

Object* LoadContext::FindId(const std::string& id) const {
    auto found = m_Ids.find(id);
    return found == m_Ids.end() ? nullptr : found->second;
}

Object* LoadContext::FindExternal(std::uint64_t instanceId) const {
    auto found = m_External.find(instanceId);
    return found == m_External.end() ? nullptr : found->second;
}

void LoadContext::Defer(std::function<void()> work) { m_Deferred.push_back(std::move(work)); }

void LoadContext::RunDeferred() {
    // Deferred work may defer more (a nested record); run until none is left.
    for (std::size_t i = 0; i < m_Deferred.size(); ++i) {
        // Moved out before the call because the work may call Defer, and a growing vector would
        // relocate the very function being run. The index stays valid where an iterator would not.
        auto work = std::move(m_Deferred[i]);
        work();
    }
    m_Deferred.clear();
}

const std::string* SaveContext::LocalId(const Object& object) const {
    auto found = m_LocalIds.find(&object);
    // The pointer refers to the map's own string, so it must not be used after the SaveContext is
    // gone.
    return found == m_LocalIds.end() ? nullptr : &found->second;
}

}  // namespace platform
