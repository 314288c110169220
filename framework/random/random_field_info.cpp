/*
 * Draws afresh on every call; the range itself keeps no random state.
 */
#include "framework/random/random_field_info.h"

#include "platform/core/random.h"

namespace Engine::Random {

int RandomFieldInfo::GetRandomValue() const { return platform::Random::Range(m_Min, m_Max); }

}  // namespace Engine::Random
