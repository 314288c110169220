/*
 * Holds the table that pairs each target with its name, and the stop used when a checked property
 * fails.
 */
#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>

namespace gripling::fuzz {

std::span<const NamedTarget> Targets() {
    static constexpr NamedTarget kTargets[] = {
        {"scene", Scene},
        {"template", Template},
        {"data_asset", DataAsset},
        {"field_codec", FieldCodecs},
        {"save_store", SaveFile},
        {"replay", Replay},
        {"command_line", CommandLine},
    };
    return kTargets;
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken: %s\n", what.c_str());
    std::fflush(stderr);
    // Abort skips exit handlers, so scratch folders remain after a failure.
    std::abort();
}

}  // namespace gripling::fuzz
