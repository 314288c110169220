/*
 * Simulates particles on the CPU in world space and tells how each one looks now. Awake prepares
 * the random state that Emit draws from; Update then ages and moves live particles, removes the
 * expired and, while playing, turns elapsed time into new ones. Colour and size are not stored per
 * particle: ColorOf and SizeOf derive them from age on demand, so changing those settings also
 * changes particles already out.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/core/time.h"
#include "platform/render/render_world.h"
#include "platform/scene/transform.h"

GRIPLING_ENUM_NAMES(platform::ParticleShape, {platform::ParticleShape::Sphere, "Sphere"},
                    {platform::ParticleShape::Cone, "Cone"})

namespace platform {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    using Self = ParticleSystem;
    type.Field("duration", &Self::duration)
        .Field("looping", &Self::looping)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("startLifetime", &Self::startLifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startColor", &Self::startColor)
        .Field("colorOverLifetime", &Self::colorOverLifetime)
        .Field("sizeOverLifetime", &Self::sizeOverLifetime)
        .Field("gravityModifier", &Self::gravityModifier)
        .Field("emissionRate", &Self::emissionRate)
        .Field("burstCount", &Self::burstCount)
        .Field("shape", &Self::shape)
        .Field("shapeRadius", &Self::shapeRadius)
        .Field("shapeAngle", &Self::shapeAngle)
        .Field("maxParticles", &Self::maxParticles)
        .Field("randomSeed", &Self::randomSeed)
        .Field("material", &Self::material)
        .Operation("Play", &Self::Play);
}

void ParticleSystem::Awake() {
    // Must come before Play, whose burst already draws random numbers. The same randomSeed gives
    // the same sequence in each run.
    m_RandomState = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(randomSeed) * 0xBF58476D1CE4E5B9ull);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderWorld::Join(RenderWorld::Get().particleSystems, *this); }
void ParticleSystem::OnDisable() { RenderWorld::Leave(RenderWorld::Get().particleSystems, *this); }

float ParticleSystem::NextRandom() {
    // splitmix64: small, and the same numbers on every build.
    std::uint64_t z = (m_RandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result stays below 1: at
    // most 16777215 / 16777216.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// Restarts the clock and the burst, but leaves live particles in place; they still count towards
// maxParticles.
void ParticleSystem::Play() {
    m_Playing = true;
    m_PlayTime = 0;
    m_EmissionDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    if (clear) m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& placed = transform();
    const Vector3 origin = placed.position();
    const Quaternion rotation = placed.rotation();
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // Particles over the cap are dropped, not postponed: with 490 alive and a cap of 500, a burst
    // of 20 adds 10.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < maxParticles; ++i) {
        Vector3 direction;
        if (shape == ParticleShape::Cone) {
            // The clamp stops short of 90 degrees, where the tangent has no finite value.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            const float angle = NextRandom() * kTwoPi;
            // The square root spreads directions evenly over the cone's cross-section; without it
            // they would crowd around the axis.
            const float reach = std::sqrt(NextRandom()) * spread;
            direction = rotation * glm::normalize(Vector3(std::cos(angle) * reach, std::sin(angle) * reach, 1));
        } else {
            // An even z with an even angle around it gives directions spread evenly over the
            // sphere, with no crowding at the poles.
            const float z = NextRandom() * 2 - 1;
            const float angle = NextRandom() * kTwoPi;
            const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
            direction = {ring * std::cos(angle), ring * std::sin(angle), z};
        }
        Particle particle;
        // The offset runs along the flight direction, so a particle starts on its own path away
        // from the origin.
        particle.position = origin + direction * (shapeRadius * NextRandom());
        particle.velocity = direction * startSpeed;
        // The floor keeps ColorOf and SizeOf from dividing by zero.
        particle.lifetime = std::max(startLifetime, 1e-3f);
        m_Particles.push_back(particle);
    }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& particle : m_Particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Removing before emitting frees room under maxParticles in the same step.
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!m_Playing) return;
    m_PlayTime += seconds;
    // Carries fractions between frames: at 50 per second and 1/60 s, the first frame owes 0.83 and
    // emits none, the second owes 1.67, emits one and keeps 0.67.
    m_EmissionDebt += emissionRate * seconds;
    const int due = static_cast<int>(m_EmissionDebt);
    m_EmissionDebt -= static_cast<float>(due);
    Emit(due);
    if (m_PlayTime >= duration) {
        if (looping) {
            // Keeps the overshoot so that loops do not drift: with duration 1, a time of 1.02
            // continues at 0.02. A step spanning several durations still gives one burst.
            m_PlayTime = std::fmod(m_PlayTime, std::max(duration, 1e-3f));
            Emit(burstCount);
        } else {
            m_Playing = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // Goes from start to start x factor: start 1 with factor 0 gives 0.75 at a quarter of the
    // life.
    auto blend = [t](float start, float factor) { return start * (1 + (factor - 1) * t); };
    Color tint = material ? material->color() : Color{1, 1, 1, 1};
    return {blend(startColor.r, colorOverLifetime.r) * tint.r, blend(startColor.g, colorOverLifetime.g) * tint.g,
            blend(startColor.b, colorOverLifetime.b) * tint.b, blend(startColor.a, colorOverLifetime.a) * tint.a};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return startSize * (1 + (sizeOverLifetime - 1) * t);
}

}  // namespace platform

