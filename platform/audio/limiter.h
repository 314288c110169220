#pragma once
// Limiter: keeps the sum of many voices from clipping. A gain follows the peaks of the louder channel down
// quickly (about 1 ms) when they pass kThreshold and recovers slowly (about 100 ms), so a burst of sounds turns
// down together instead of distorting; a soft clip above kKnee rounds off what the gain catches too late. The
// output never reaches kCeiling, so it never reaches full scale.
namespace platform {

class Limiter {
public:
    static constexpr float kThreshold = 0.708f;  // -3 dBFS
    static constexpr float kKnee = 0.8f;
    static constexpr float kCeiling = 0.98f;  // about -0.2 dBFS

    // Interleaved stereo, in place.
    void Process(float* interleaved, int frames);
    // The soft clip alone: the identity up to kKnee, then a smooth curve that approaches kCeiling.
    static float SoftClip(float value);

    float Gain() const { return m_Gain; }

private:
    float m_Gain = 1.0f;
    float m_Envelope = 0.0f;
};

}  // namespace platform
