/*
 * Registers the engine's own component types, each under a text name equal to its class name.
 * Engine::boot calls this before the game registers its types and before Registry resets the
 * classes' static state, so the reset finds them all. A boot after a shutdown calls it again.
 */
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/PaintSurface.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/AspectCover.h"
#include "platform/ui/RoomBackdrop.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShrinkToFitScreen.h"
#include "platform/ui/UI.h"

namespace fv {

// The name and the type are given separately and the compiler does not compare them, so a renamed
// class needs its string checked by hand. A new engine component needs its own line here, before
// the reset in Engine::boot, to be covered by it.
void RegisterEngineComponents() {
    RegisterComponent<Image>("Image");
    RegisterComponent<RawImage>("RawImage");
    RegisterComponent<Text>("Text");
    RegisterComponent<Mask>("Mask");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<Button>("Button");
    RegisterComponent<EventTrigger>("EventTrigger");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<AspectCover>("AspectCover");
    RegisterComponent<RoomBackdrop>("RoomBackdrop");
    RegisterComponent<ShrinkToFitScreen>("ShrinkToFitScreen");
    RegisterComponent<Rigidbody2D>("Rigidbody2D");
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
    RegisterComponent<PhysicsSettings2D>("PhysicsSettings2D");
    RegisterComponent<ScrollRect>("ScrollRect");
    RegisterComponent<PaintSurface>("PaintSurface");
}

}  // namespace fv
