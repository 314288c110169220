/*
 * Numbers each object from 1 and marks its shared life token dead on destruction.
 */
#include "platform/core/object.h"

namespace platform {
namespace {
std::uint64_t s_NextInstanceId = 1;
}

Object::Object() : m_Life(std::make_shared<LifeToken>()), m_ConstLife(m_Life), m_InstanceId(s_NextInstanceId++) {}

Object::~Object() { m_Life->alive = false; }

}  // namespace platform
