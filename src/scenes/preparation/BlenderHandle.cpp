/*
 * Lets a finger turn the handle and counts the time it keeps turning. The drag callbacks set the
 * angle and stamp lastTurn; Update asks turning() and, while that holds, lets MixingSlush add the
 * frame's time, raise the slush and kick the pieces. Once the required time is passed, it tells
 * the main camera and switches itself off. Only time counts, not the direction or the angle
 * covered.
 */
#include "scenes/preparation/BlenderHandle.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

float BlenderHandle::PointerAngle(Vec2 p, Vec2 pivot) {
    // Degrees counted from straight below the pivot: below gives 0, to the right 90, above 180.
    return std::atan2(p.x - pivot.x, -(p.y - pivot.y)) * 57.29578f;
}

void BlenderHandle::Start() {
    // Runs when the scene first switches the handle on, after both dishes.
    if (imgSlush) {
        // The full size is read before the height is set to zero, since MixingSlush scales the
        // height from it.
        slushRect = imgSlush->transform().sizeDelta();
        imgSlush->transform().setSizeDelta({slushRect.x, 0});
        imgSlush->color = {1, 1, 1, 0};
    }
    EnableColliders();
}

void BlenderHandle::EnableColliders() {
    if (!ContentHoder) return;
    for (auto& piece : ContentHoder->children())
        if (auto rb = piece->getComponent<Rigidbody2D>()) rb->setBodyType("dynamic");
}

void BlenderHandle::OnBeginDrag(PointerEvent& e) {
    ped = &e;
    bDrag = true;
    // Keeps the handle from jumping to the finger: a handle at 30 grabbed at 90 stores -60, and
    // moving the finger to 100 turns it to 40.
    diffAngle = transform().rotation() -
                PointerAngle(EventSystem::screenToWorld(e.position).xy(), transform().position().xy());
}

void BlenderHandle::OnDrag(PointerEvent& e) {
    if (!bDrag) return;
    transform().setRotation(
        PointerAngle(EventSystem::screenToWorld(e.position).xy(), transform().position().xy()) + diffAngle);
    lastTurn = Time::unscaledTime();
}

bool BlenderHandle::turning() const {
    // Input devices report moves at their own rate (25 or 60 a second, or
    // less when busy); the frames between two moves are turning all the same.
    return bDrag && lastTurn >= 0 && Time::unscaledTime() - lastTurn <= turnWindow + Time::kTimeEpsilon;
}

void BlenderHandle::OnEndDrag(PointerEvent&) {
    bDrag = false;
    lastTurn = -1;
    stopSound(&SoundManager::Blender);
}

void BlenderHandle::OnApplicationFocus(bool focus) {
    // Back with the press still recorded, the old drag is dropped and turning needs a new one.
    if (!appFoucs && focus && ped && ped->pressed) bDrag = false;
    if (!focus) lastTurn = -1;  // away from the game nobody turns
    appFoucs = focus;
}

void BlenderHandle::MixingSlush() {
    if (mixingTime > requiredMixingTime) {
        if (ContentHoder)
            for (auto& piece : ContentHoder->children()) piece->setActive(false);
        if (GameObject* cam = World::get().mainCamera()) cam->sendMessage("MixingOver");
        stopSound(&SoundManager::Blender);
        setEnabled(false);
        return;
    }
    mixingTime += Time::deltaTime();
    float f = mixingTime / requiredMixingTime;
    if (imgSlush) {
        imgSlush->transform().setSizeDelta({slushRect.x, f * slushRect.y});
        Color c = GameData::selectedFlavorColor;
        // Halfway through, the slush stands at half height with an opacity of 0.75.
        imgSlush->color = {c.r, c.g, c.b, 0.5f + 0.5f * f};
    }
    // The threshold is in mixing time, so a resting handle gives no kicks; each kick moves it on
    // by one step.
    if (mixingTime > addForceTime) {
        AddForce();
        addForceTime += addForceStep;
    }
}

void BlenderHandle::AddForce() {
    if (!ContentHoder || ContentHoder->childCount() == 0) return;
    int kicked = 0;
    // Only pieces low in the middle are kicked, at most three a call. The cap of 100 draws ends
    // the loop when none lies there.
    for (int tries = 0; tries < 100 && kicked < 3; ++tries) {
        GameObject* piece = ContentHoder->child(Random::range(0, ContentHoder->childCount()));
        Vec3 p = piece->transform().position();
        if (!(p.y < -0.85f && p.x > -0.6f && p.x < 0.6f)) continue;
        if (auto rb = piece->getComponent<Rigidbody2D>()) {
            rb->AddForce({static_cast<float>(Random::range(-500, 500)), 300});
            ++kicked;
        }
    }
}

void BlenderHandle::Update() {
    bool on = turning();
    if (on) MixingSlush();
    // Going on would start the hum again that MixingSlush has just stopped.
    if (!enabled()) return;  // that was the last turn: mixing is over
    // The hum follows the finger: on while it turns the handle, off while it rests.
    SoundManager* sm = SoundManager::Instance();
    if (!ped || !sm || !bDrag) return;
    if (on)
        sm->Play_Sound(sm->Blender);
    else
        sm->Stop_Sound(sm->Blender);
}

void BlenderHandle::Describe(ComponentInfo<BlenderHandle>& info) {
    info.field("ContentHoder", &BlenderHandle::ContentHoder)
        .field("imgSlush", &BlenderHandle::imgSlush)
        .field("requiredMixingTime", &BlenderHandle::requiredMixingTime)
        .field("addForceTime", &BlenderHandle::addForceTime)
        .field("addForceStep", &BlenderHandle::addForceStep)
        .field("turnWindow", &BlenderHandle::turnWindow)
        .handler("MixingSlush", &BlenderHandle::MixingSlush)
        .handler("AddForce", &BlenderHandle::AddForce)
        .handler("EnableColliders", &BlenderHandle::EnableColliders);
}

}  // namespace fv
