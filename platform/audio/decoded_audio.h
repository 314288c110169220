#pragma once
// DecodedAudio: samples as a file holds them (its own rate and channel count), before they are converted to the
// audio layer's format (sound_file.h). Decoders throw AudioFileError with the reason, for one clear log line.
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class AudioFileError : public std::runtime_error {
public:
    explicit AudioFileError(const std::string& reason) : std::runtime_error(reason) {}
};

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
};

}  // namespace platform
