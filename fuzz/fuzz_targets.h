#pragma once
// The fuzz targets. Each reads one input the way the game reads outside data of its kind, and must never crash,
// hang, leak or break the property it checks (Broken() stops the run naming it). libfuzzer_entry.cpp wraps one
// target for libFuzzer (scripts/fuzz); replay_main.cpp runs any of them over files and mutations of those files
// (the ctest tests Fuzz.*).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gripling::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int Scene(const std::uint8_t* data, std::size_t size);       // a scene file, loaded and run for two frames
int Template(const std::uint8_t* data, std::size_t size);    // a template file, copied into a scene and run
int DataAsset(const std::uint8_t* data, std::size_t size);   // a data asset file, loaded and woken
int FieldCodecs(const std::uint8_t* data, std::size_t size); // a JSON value read by every kind of field codec
int SaveFile(const std::uint8_t* data, std::size_t size);    // a save file, loaded, then saved over
int Replay(const std::uint8_t* data, std::size_t size);      // a replay file
int CommandLine(const std::uint8_t* data, std::size_t size); // arguments separated by NUL bytes

struct NamedTarget {
    const char* name;
    Target target;
};
std::span<const NamedTarget> Targets();

// Stops the run: a property the target checks does not hold.
[[noreturn]] void Broken(const std::string& what);

// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace gripling::fuzz
