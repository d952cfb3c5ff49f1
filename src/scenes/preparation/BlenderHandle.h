#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class Image;
struct PointerEvent;

// The blender's crank. Turning it (in either direction) mixes: the slush
// rises and takes the flavour's colour, the pieces at the bottom of the jar
// are kicked up every half second of turning, and the blender hums while the
// finger moves. After enough turning the pieces vanish, the scene hears
// "MixingOver" once and the handle switches itself off.
class BlenderHandle : public Component {
public:
    GameObject* ContentHoder = nullptr;
    Image* imgSlush = nullptr;
    Vec2 slushRect;
    float mixingTime = 0;
    float requiredMixingTime = 10;
    float addForceTime = 0.5f;
    float addForceStep = 0.5f;
    float diffAngle = 0;
    bool bDrag = true;
    PointerEvent* ped = nullptr;
    bool appFoucs = true;
    // A move of the handle within this many seconds of real time counts every
    // frame since as turning; lastTurn is the real time of the latest move.
    float turnWindow = 0.1f;
    double lastTurn = -1;

    void Start() override;
    void Update() override;
    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnApplicationFocus(bool focus) override;

    void MixingSlush();  // one frame of turning
    bool turning() const;
    void AddForce();
    void EnableColliders();
    static void Describe(ComponentInfo<BlenderHandle>& info);

    // Degrees of a world point around the pivot: 0 straight below, 90 to the right.
    static float PointerAngle(Vec2 point, Vec2 pivot);
};

}  // namespace fv
