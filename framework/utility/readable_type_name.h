#pragma once
// The C++ name of a type as written in source ("Main::Levels::LevelsData"), for error messages.
#include <string>
#include <typeindex>

namespace Engine::utility {

std::string ReadableTypeName(std::type_index type);

}  // namespace Engine::utility
