/*
 * Emits particles and moves them frame by frame. play() starts emission and spawns the burst,
 * Update moves what is alive and then adds new ones at rate, and stop() ends emission while live
 * particles run out their time. Both ways of adding go through spawn() and its maxParticles cap.
 */
#include "platform/fx/ParticleSystem.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void ParticleSystem::OnEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    emitting_ = true;
    elapsed_ = 0;
    owed_ = 0;
    for (int i = 0; i < burst; ++i) spawn();
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // The defaults 90 and 180 cover the full circle; speed 100 with speedSpread 0.3 gives 70 to
    // 130.
    float a = (direction + Random::range(-spread, spread)) * 3.14159265f / 180.0f;
    float s = speed * (1 + Random::range(-speedSpread, speedSpread));
    Particle p;
    // The small amount keeps the ends of the range apart when emitArea is zero.
    p.pos = {Random::range(-emitArea.x, emitArea.x + 1e-6f), Random::range(-emitArea.y, emitArea.y + 1e-6f)};
    p.vel = {std::cos(a) * s, std::sin(a) * s};
    p.age = 0;
    p.life = lifetime * (1 + Random::range(-0.2f, 0.2f));
    p.size0 = sizeStart;
    p.size1 = sizeEnd;
    p.spin = Random::range(-90.0f, 90.0f);
    p.rot = Random::range(0.0f, 360.0f);
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.vel = p.vel + gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.rot += p.spin * dt;
    }
    // Done before new ones are added, so expired particles make room under the cap.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    elapsed_ += dt;
    // Carries the fraction between frames: at rate 10 a frame of 0.25 s owes 2.5, spawns 2 and
    // keeps 0.5. A particle refused by the cap is counted off too, so no backlog builds up.
    owed_ += rate * dt;
    while (owed_ >= 1) {
        spawn();
        owed_ -= 1;
    }
    if (!looping && elapsed_ >= duration) emitting_ = false;
}

// The quoted names are the keys in scene data, so they must stay when a member is renamed.
void ParticleSystem::Describe(ComponentInfo<ParticleSystem>& info) {
    info.field("sprite", &ParticleSystem::sprite)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("speedSpread", &ParticleSystem::speedSpread)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("sizeStart", &ParticleSystem::sizeStart)
        .field("sizeEnd", &ParticleSystem::sizeEnd)
        .field("colorStart", &ParticleSystem::colorStart)
        .field("colorEnd", &ParticleSystem::colorEnd)
        .field("emitArea", &ParticleSystem::emitArea)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .handler("Play", &ParticleSystem::play)
        .handler("Stop", &ParticleSystem::stop);
}

}  // namespace fv
