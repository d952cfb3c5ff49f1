/*
 * Drives one dish through drag, docking, tipping and return, with flags that hand control between
 * the pointer events, Update and the coroutines. While bDrag is set Update follows the pointer;
 * coming near the tipping point, or letting go there or over the jar, starts SnapToTarget. That
 * routine frees the pieces, lets Update hand the fallen ones to the blender, and after MoveBack
 * reports "DishUsed" to the main camera. The static bAnimationActive is shared by the dishes and
 * blocks new drags until a MoveBack clears it, while bIskoriscen keeps a used dish from being
 * dragged again.
 */
#include "scenes/preparation/DishScript.h"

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

namespace {

// A picture from a per-flavour or per-mould list; an index out of range
// (nothing chosen yet) falls back to the first picture.
const Sprite* pick(const std::vector<const Sprite*>& list, int index) {
    if (list.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<size_t>(index)];
}

Vec3 pointerWorld() {
    return EventSystem::screenToWorld(EventSystem::get().pointer().position);
}

void setAlpha(Image* img, float a) {
    if (img) img->color = {1, 1, 1, a};
}

}  // namespace

void DishScript::Awake() {
    // Flavours count from 1 and moulds from 0: flavour 3 takes picture 2, mould 3 takes picture 3.
    // The pieces of a dish share the one picture.
    const Sprite* picture =
        bFruit ? pick(fruitsSprites, GameData::selectedFlavor - 1) : pick(iceSprites, GameData::selectedMold);
    for (Collider2D* c : collidersDishContent)
        if (c)
            if (auto img = c->gameObject().getComponent<Image>()) img->sprite = picture;
}

void DishScript::Start() {
    StartCoroutine(StartDish(), "Start");
}

Routine DishScript::StartDish() {
    DishStartParent = gameObject().parent();
    StartPosition = transform().position();
    if (GameObject* holder = gameObject().find("AnimationHolder"))
        animDish = holder->getComponent<Animator>();
    // After this delay the pieces turn kinematic with their colliders off, so they ride along with
    // the dish until EnableColliders releases them.
    co_await Wait(0.3);
    DisableColliders();
}

void DishScript::Update() {
    if (bDrag) {
        Vec3 target = pointerWorld() + diffPos;
        if (target.y > 2.4f) target.y = 2.4f;  // the dish is never lifted off the top of the scene
        transform().setPosition(Lerp(transform().position(), target, 10.0f * Time::deltaTime()));
    }
    if (bTestChangeParent) ChangeParent();
}

void DishScript::OnBeginDrag(PointerEvent& e) {
    if (!canDrag()) {
        bDrag = false;
        return;
    }
    // Caught on its way back from a drop: the finger takes the dish from where
    // it is, or the return would snap it home and under the other dish mid-drag.
    if (bMovingBack) {
        // The stopped routine never reaches its own last lines, so the flag is cleared by hand;
        // left set, it would make the next MoveBack return at once.
        StopCoroutine("MoveBack");
        bMovingBack = false;
    }
    bDrag = true;
    diffPos = transform().position() - EventSystem::screenToWorld(e.position);
    StartCoroutine(HideShadow(), "HideShadow");
    if (ActiveItemHolder) gameObject().setParent(ActiveItemHolder, true);
    stopTutorial();
}

void DishScript::OnDrag(PointerEvent&) {
    if (!canDrag()) {
        bDrag = false;
        return;
    }
    // SnapToTarget clears bDrag and makes canDrag false, so later samples of this drag cannot dock
    // the dish twice.
    if (bDrag && nearTippingPoint()) StartCoroutine(SnapToTarget(), "SnapToTarget");
}

bool DishScript::nearTippingPoint() const {
    if (!TestPoint || !SnapPosition) return false;
    // Depth is ignored. With the default testDistance of 1, offsets of 0.3 and 0.4 give a length
    // of 0.5 and dock; a length of exactly 1 does not.
    Vec2 d = TestPoint->transform().position().xy() - SnapPosition->transform().position().xy();
    return d.length() < testDistance;
}

bool DishScript::overJarOpening() const {
    if (!TestPoint || !JarOpening || !JarOpening->transform().isRect()) return false;
    const Transform& area = JarOpening->transform();
    // Tested in the rectangle's own space, so the rectangle's position, rotation and scale are
    // taken into account.
    Vec2 local = area.localToWorld().inverse().apply(TestPoint->transform().position().xy());
    return area.localRect().contains(local);
}

void DishScript::OnEndDrag(PointerEvent&) {
    if (bDrag && !bAnimationActive) {
        // Let go over the jar's mouth (or by the tipping point): the dish
        // goes to its tipping place rather than home.
        if (canDrag() && SnapPosition && (nearTippingPoint() || overJarOpening()))
            StartCoroutine(SnapToTarget(), "SnapToTarget");
        else
            StartCoroutine(MoveBack(), "MoveBack");
    }
    bDrag = false;
}

void DishScript::OnApplicationFocus(bool focus) {
    // Coming back to the game mid-drag: the finger is gone, so the dish goes home.
    if (!appFoucs && focus && bDrag && !bIskoriscen) {
        bDrag = false;
        StartCoroutine(MoveBack(), "MoveBack");
    }
    // Stored last, so only the change from unfocused to focused sends the dish home, not a
    // repeated call.
    appFoucs = focus;
}

Routine DishScript::SnapToTarget() {
    bDrag = false;
    // This flag and the next are set before the first wait, so neither this dish nor another can
    // be picked up during the glide. The glide adds twice the fixed step each time: a step of 0.02
    // seconds adds 0.04, so it takes about half a second.
    bIskoriscen = true;
    bAnimationActive = true;
    Vec3 from = transform().position();
    float p = 0;
    while (p < 1) {
        p += 2 * Time::fixedDeltaTime();
        transform().setPosition(Lerp(from, SnapPosition->transform().position(), p));
        co_await FixedStep();
    }
    if (animDish) animDish->play(bFruit ? "DishFruit" : "DishIce");
    playSound(bFruit ? &SoundManager::InsertFruit : &SoundManager::InsertIce);
    EnableColliders();
    bTestChangeParent = true;
    stopTutorial();
    co_await Wait(4.0);
    bTestChangeParent = false;
    // MoveBack runs alongside and needs about half a second, so the one-second wait lets the dish
    // get home before its pieces are stopped and the camera is told.
    StartCoroutine(MoveBack(), "MoveBack");
    co_await Wait(1.0);
    DisableRigidbodys();
    if (GameObject* cam = World::get().mainCamera()) cam->sendMessage("DishUsed", Value(dishNo()));
    co_await FixedStep();
}

Routine DishScript::MoveBack() {
    if (bMovingBack) co_return;
    bMovingBack = true;
    Vec3 from = transform().position();
    float p = 0;
    while (p < 1) {
        p += 2 * Time::fixedDeltaTime();
        transform().setPosition(Lerp(from, StartPosition, p));
        co_await FixedStep();
        if (p > 0.8f) {
            co_await EndOfFrame();
            // The shadow comes back over the last fifth of the way: p = 0.9 gives (0.9 - 0.8) x 5
            // = 0.5.
            setAlpha(Shadow, (p - 0.8f) * 5);
        }
    }
    transform().setPosition(StartPosition);
    gameObject().setParent(DishStartParent, true);
    bMovingBack = false;
    bAnimationActive = false;
}

Routine DishScript::HideShadow() {
    if (!Shadow) co_return;
    float a = 1;
    while (a > 0) {
        a -= 10 * Time::deltaTime();
        co_await EndOfFrame();
        setAlpha(Shadow, std::max(a, 0.0f));
    }
}

static Rigidbody2D* bodyOf(Collider2D* c) {
    return c ? c->gameObject().getComponent<Rigidbody2D>() : nullptr;
}

void DishScript::DisableColliders() {
    if (colliderDish) colliderDish->setEnabled(false);
    for (Collider2D* c : collidersDishContent) {
        if (!c) continue;
        c->setEnabled(false);
        if (auto rb = bodyOf(c)) rb->setBodyType("kinematic");
    }
}

void DishScript::EnableColliders() {
    if (colliderDish) colliderDish->setEnabled(true);
    for (Collider2D* c : collidersDishContent) {
        if (!c) continue;
        c->setEnabled(true);
        if (auto rb = bodyOf(c)) rb->setBodyType("dynamic");
    }
}

// Unlike DisableColliders it leaves the pieces' colliders on. Velocities are zeroed because a
// kinematic body keeps moving at whatever speed it still has.
void DishScript::DisableRigidbodys() {
    if (colliderDish) colliderDish->setEnabled(false);
    for (Collider2D* c : collidersDishContent) {
        if (!c) continue;
        c->setEnabled(true);
        if (auto rb = bodyOf(c)) {
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0);
            rb->setBodyType("kinematic");
        }
    }
}

void DishScript::ChangeParent() {
    if (!BlenderParent) return;
    for (Collider2D* c : collidersDishContent) {
        if (!c) continue;
        GameObject& piece = c->gameObject();
        // A piece below world height 0.5 counts as out of the dish and changes parent, so it stays
        // behind when the dish goes home. One at 0.6 is looked at again next frame.
        if (piece.parent() != BlenderParent && piece.transform().position().y < 0.5f)
            piece.setParent(BlenderParent, true);
    }
}

// Binds set-up data only; the home position, home parent and animator are filled in by StartDish.
void DishScript::Describe(ComponentInfo<DishScript>& info) {
    info.field("bFruit", &DishScript::bFruit)
        .field("colliderDish", &DishScript::colliderDish)
        .field("collidersDishContent", &DishScript::collidersDishContent)
        .field("fruitsSprites", &DishScript::fruitsSprites)
        .field("iceSprites", &DishScript::iceSprites)
        .field("SnapPosition", &DishScript::SnapPosition)
        .field("TestPoint", &DishScript::TestPoint)
        .field("testDistance", &DishScript::testDistance)
        .field("JarOpening", &DishScript::JarOpening)
        .field("BlenderParent", &DishScript::BlenderParent)
        .field("ActiveItemHolder", &DishScript::ActiveItemHolder)
        .field("Shadow", &DishScript::Shadow)
        .field("bEnableDrag", &DishScript::bEnableDrag)
        .routine("SnapToTarget", &DishScript::SnapToTarget)
        .routine("MoveBack", &DishScript::MoveBack)
        .routine("HideShadow", &DishScript::HideShadow)
        .handler("DisableColliders", &DishScript::DisableColliders)
        .handler("EnableColliders", &DishScript::EnableColliders)
        .handler("DisableRigidbodys", &DishScript::DisableRigidbodys)
        .handler("ChangeParent", &DishScript::ChangeParent);
}

}  // namespace fv
