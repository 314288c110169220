// The libFuzzer entry of one target, chosen when this file is compiled (GRIPLING_FUZZ_TARGET=Scene, ...).
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gripling::fuzz::GRIPLING_FUZZ_TARGET(data, size);
}
