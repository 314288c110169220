#pragma once
// ParticleSystem: a simple effect of round, camera-facing particles. Particles start at the object's position
// (in a sphere of shapeRadius), fly in a random direction (Sphere) or inside a cone around the object's forward
// (Cone, shapeAngle degrees), fall with gravityModifier x 9.81, and change from startColor x startSize to
// startColor x colorOverLifetime and startSize x sizeOverLifetime as they age. They live in world space, so
// moving the object does not drag particles already out.
//
// Play() starts emitting for `duration` seconds (again and again when looping): `burstCount` at once at each
// start, then `emissionRate` per second. Stop() ends emission and lets live particles finish (or clears them).
// Time is the scaled game time; a system's random numbers are its own (the game's random sequence is untouched).
//
// Content ("type": "ParticleSystem"): the fields below under their names ("duration", "looping", ...).
#include <cstdint>
#include <vector>

#include "platform/content/bounded_field.h"
#include "platform/content/reflect.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

enum class ParticleShape { Sphere, Cone };

class ParticleSystem final : public Component {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    void Play();
    // Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_Particles.clear(); }
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);
    bool isPlaying() const { return m_Playing; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; }

    // The colour and size of a particle now.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Settings (public, set in content or in code before Play).
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1;
    float startSpeed = 3;
    float startSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    Color colorOverLifetime{1, 1, 1, 0};  // multiplies startColor at the end of a particle's life
    float sizeOverLifetime = 1;           // multiplies startSize at the end of a particle's life
    float gravityModifier = 0;
    // Counts and rates are bounded: each particle costs memory and a draw.
    BoundedFloat<NumberFromTo<0, 10000>> emissionRate = 0;  // particles per second while playing
    BoundedInt<0, 10000> burstCount = 20;                   // particles at each start
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    float shapeAngle = 25;
    BoundedInt<0, 10000> maxParticles = 500;
    std::uint32_t randomSeed = 1;
    Ref<Material> material;  // its main colour tints the particles; none: white

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Simulate(float seconds);
    float NextRandom();  // in [0, 1)

    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    float m_PlayTime = 0;
    float m_EmissionDebt = 0;
    std::uint64_t m_RandomState = 0;
};

}  // namespace platform
