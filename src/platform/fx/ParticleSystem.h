#pragma once
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Drawable.h"

namespace fv {

struct Sprite;

// A seeded particle emitter that advances on game time. Positions are in the
// emitter object's local frame, so effects under a canvas use UI units.
class ParticleSystem : public Component, public Drawable {
public:
    struct Particle {
        Vec2 pos, vel;
        float age, life, size0, size1, spin, rot;
    };
    const Sprite* sprite = nullptr;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;
    float rate = 10;  // particles per second while emitting
    int burst = 0;    // particles at each start
    float lifetime = 1;
    float speed = 100;
    float speedSpread = 0.3f;
    float direction = 90;  // degrees, 90 = up
    float spread = 180;    // degrees either side
    Vec2 gravity{0, 0};
    float sizeStart = 40, sizeEnd = 0;
    Color colorStart = Color::white(), colorEnd{1, 1, 1, 0};
    Vec2 emitArea{0, 0};  // half extents of the emission box
    int maxParticles = 200;

    void play();
    void stop();
    bool isPlaying() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;
    void draw(const DrawContext& to) const override;
    static void Describe(ComponentInfo<ParticleSystem>& info);

private:
    void spawn();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0, owed_ = 0;
};

}  // namespace fv
