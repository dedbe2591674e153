#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Cone, Sphere };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float seed = 0;  // 0..1, varies the look per particle
};

// Small, camera-facing soft particles: dust, sparkles, confetti. Simulated every frame on
// the scaled clock (LateUpdate), also headless; the renderer draws what is alive.
class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.5f;
    float startSpeed = 2.0f;
    float startSpeedRandom = 0.25f;  // fraction of startSpeed varied either way
    float startSize = 0.25f;
    float startSizeRandom = 0.25f;
    Color startColor{1, 1, 1, 1};
    // Multiples of world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    int maxParticles = 200;
    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: a cone opening along +Y of the object, or a sphere.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half angle, degrees
    float shapeRadius = 0.2f;
    // Over lifetime: colour (multiplies startColor) and size multiplier, start to end.
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 0};
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;
    // Soft round particles (true) or hard squares (confetti).
    bool softCircle = true;

    void Play();
    // Stops emitting; particles alive finish their lives. clear: remove them at once.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emitting, or particles still alive.
    bool isPlaying() const { return _playing || !_particles.empty(); }
    bool isEmitting() const { return _playing; }
    // Emits count particles now.
    void Emit(int count);
    // Advances the simulation by dt seconds (LateUpdate does this every frame).
    void Simulate(float dt);
    void SetSeed(uint32_t seed) { _random.Seed(seed); }

    const std::vector<Particle>& particles() const { return _particles; }
    size_t particleCount() const { return _particles.size(); }
    // World position, colour and size of a live particle as drawn.
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Spawn();

    std::vector<Particle> _particles;
    Random _random{7};
    bool _playing = false;
    float _cycleTime = 0;
    float _emitAccumulator = 0;
};

}  // namespace engine
