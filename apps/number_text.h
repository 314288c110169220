#pragma once
// Numbers as the log lines write them: the shortest text that reads back as the same float ("1", "2.5",
// "0.1", "1E+20"), "NaN", "Infinity" and "-Infinity".
#include <string>

namespace apps {

std::string NumberText(float value);

}  // namespace apps
