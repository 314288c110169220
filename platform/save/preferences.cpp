/*
 * Binds the save store to one preferences file, whose path is worked out once, when the object is
 * built from an engine. Each get, set or key test passes that path to the store, and no values are
 * cached here.
 */
#include "platform/save/preferences.h"

#include "platform/save/data_path.h"
#include "platform/scene/engine.h"

namespace platform {

Preferences::Preferences(Engine& engine) : m_File(PersistentDataPath(engine) / kFileName) {}

Preferences& Preferences::Current() { return Engine::Current().Service<Preferences>(); }

int Preferences::GetInt(const std::string& name, int defaultValue) { return m_Store.Load(name, m_File, defaultValue); }

void Preferences::SetInt(const std::string& name, int value) { m_Store.Save(name, value, m_File); }

bool Preferences::HasKey(const std::string& name) { return m_Store.HasKey(name, m_File); }

}  // namespace platform
