/*
 * Simulates particles on the CPU and lists the enabled systems for drawing. LateUpdate passes the
 * frame time to Simulate, which ages, moves and removes living particles, then walks through the
 * emission cycle and spawns new ones through Emit. Stopping ends only the emission part.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ParticleSystem::Awake() {
    // Gives each instance its own random sequence. This replaces any earlier seed, so call SetSeed
    // after Awake.
    _random.Seed(static_cast<uint32_t>(GetInstanceID()) * 2654435761u);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().particleSystems, this);
}
void ParticleSystem::OnDisable() {
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->particleSystems, this);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // A call while already emitting does not restart the cycle.
    if (_playing) return;
    _playing = true;
    _cycleTime = 0;
    _emitAccumulator = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 localPos, localDir;
    if (shape == ParticleShape::Sphere) {
        Vector3 d{_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f)};
        localDir = math::Normalized(d);
        if (localDir == Vector3(0)) localDir = math::Up;
        localPos = localDir * (shapeRadius * _random.Value());
    } else {
        float around = _random.Range(0.0f, 360.0f) * math::Deg2Rad;
        // One value sets both the distance from the axis and the tilt: at 0.5, with radius 0.2 and
        // angle 25, a particle starts 0.1 out and leans 12.5 degrees.
        float spread = _random.Value();
        float tilt = shapeAngle * math::Deg2Rad * spread;
        Vector3 radial{std::cos(around), 0, std::sin(around)};
        localPos = radial * (shapeRadius * spread);
        localDir = radial * std::sin(tilt) + math::Up * std::cos(tilt);
    }
    float speed = startSpeed * (1 + startSpeedRandom * _random.Range(-1.0f, 1.0f));
    Particle p;
    // The minimum keeps the division by lifetime in ColorAt and SizeAt valid.
    p.lifetime = std::max(0.01f, startLifetime);
    p.startSize = startSize * (1 + startSizeRandom * _random.Range(-1.0f, 1.0f));
    p.seed = _random.Value();
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(localPos);
        p.velocity = transform().TransformDirection(localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living first, so particles born this frame start at their origin.
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    // Local velocities are in the object's axes, so gravity is converted to keep pulling down in
    // the world.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform().InverseTransformVector(gravity);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    float cycleEnd = std::max(duration, 1e-3f);
    float remaining = dt;
    // Splits dt at cycle ends, so a long frame misses no bursts: at 0.9 of a 1 second cycle, a dt
    // of 0.3 runs as 0.1 and then 0.2 of the next cycle.
    while (remaining > 0 && _playing) {
        float step = std::min(remaining, cycleEnd - _cycleTime);
        float from = _cycleTime, to = _cycleTime + step;
        _emitAccumulator += rateOverTime * step;
        // Only whole particles are emitted and the fraction is carried over: 10 per second over
        // 0.25 s gives 2 now and keeps 0.5.
        int n = static_cast<int>(_emitAccumulator);
        _emitAccumulator -= n;
        Emit(n);
        // A burst fires when the cycle time reaches it; one at 0 fires as the cycle starts.
        for (const auto& b : bursts)
            if ((b.time > from || (from == 0 && b.time == 0)) && b.time <= to) Emit(b.count);
        _cycleTime = to;
        remaining -= step;
        if (_cycleTime >= cycleEnd) {
            if (loop) {
                _cycleTime = 0;
            } else {
                _playing = false;
            }
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                             : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color over = Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, math::Clamp01(p.age / p.lifetime));
    return {startColor.r * over.r, startColor.g * over.g, startColor.b * over.b, startColor.a * over.a};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.startSize *
           math::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, math::Clamp01(p.age / p.lifetime));
}

}  // namespace engine
