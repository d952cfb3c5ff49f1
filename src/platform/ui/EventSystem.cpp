/*
 * Turns raw pointer events into enter, exit, down, up, click and drag calls on components.
 * process() passes a frame's events on to down(), move() and up(), which share ev_, the state of
 * the current press, and hovered_, the objects under the pointer. raycast() finds the object in
 * front, and its parents are then searched for one that handles the event. A press fixes the press
 * and drag targets, movement may start a drag, and a release ends both.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "platform/ui/UI.h"

namespace fv {

EventSystem& EventSystem::get() {
    static EventSystem e;
    return e;
}

// Drops a press in progress without sending any up, end-drag or exit calls.
void EventSystem::reset() {
    ev_ = {};
    hovered_.clear();
    clickEligible_ = false;
    pixelDragThreshold = defaultDragThreshold;  // a scene may have changed it
}

Vec3 EventSystem::screenToWorld(Vec2 s) {
    Vec3 cam{};
    if (GameObject* c = World::get().mainCamera()) cam = c->transform().position();
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // The view is 10 world units high, and y grows downwards on screen but upwards in the world.
    // With the camera at the origin and a 1000 by 500 screen, pixel (750, 125) becomes (5, 2.5).
    return {cam.x + (s.x - w / 2) / h * 10.0f, cam.y + (h / 2 - s.y) / h * 10.0f, 0};
}

Vec2 EventSystem::worldToScreen(Vec3 p) {
    Vec3 cam{};
    if (GameObject* c = World::get().mainCamera()) cam = c->transform().position();
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    return {(p.x - cam.x) / 10.0f * h + w / 2, h / 2 - (p.y - cam.y) / 10.0f * h};
}

static bool insideElement(const GameObject& o, Vec2 world) {
    // Testing in the element's own space accounts for its rotation and scale.
    Vec2 local = o.transform().localToWorld().inverse().apply(world);
    return o.transform().localRect().contains(local);
}

static bool hitCandidate(const GameObject& o, Vec2 world) {
    bool target = false;
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        // One enabled component with a veto rules the object out, even if a graphic before it was
        // already accepted.
        if (c->VetoesRaycast()) return false;
        if (auto g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) target = true;
    }
    if (!target || !insideElement(o, world)) return false;
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        if (auto g = p->getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
        // What lies outside an enabled mask above the object cannot be hit.
        if (auto m = p->getComponent<Mask>(); m && m->enabled() && !insideElement(*p, world)) return false;
    }
    if (auto g = o.getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

GameObject* EventSystem::raycast(Vec2 screen) const {
    Vec2 world = screenToWorld(screen).xy();
    std::vector<Canvas*> canvases;
    World::get().forEachObject(
        [&](GameObject& o) {
            // A canvas below another one is not a starting point of its own, as the walk from the
            // outer canvas reaches it anyway.
            bool nested = false;
            for (const GameObject* p = o.parent(); p && !nested; p = p->parent())
                nested = p->getComponent<Canvas>();
            if (auto c = o.getComponent<Canvas>();
                c && c->enabled() && c->raycast && o.activeInHierarchy() && !nested)
                canvases.push_back(c);
        },
        true);
    // Later in the list draws on top among equal sorting orders.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Goes from the highest sorting order down, and the first canvas with a hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* hit = nullptr;
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (!o.activeSelf() || o.destroyed()) return;
            // Later hits replace earlier ones, so a child wins over its parent and a later sibling
            // over an earlier one. Children are visited even when the object itself is not hit.
            if (hitCandidate(o, world)) hit = &o;
            for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
        };
        walk((*it)->gameObject());
        if (hit) return hit;
    }
    return nullptr;
}

static GameObject* nearestWith(GameObject* from, unsigned kinds) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->destroyed() && c->enabled() && (c->pointerEvents() & kinds)) return o;
    return nullptr;
}

template <class F>
static void sendTo(GameObject* o, unsigned kind, F call) {
    if (!o || o->destroyed()) return;
    // Components added by a handler during the round are not called, and the second bound in the
    // loop covers a list that has become shorter.
    size_t n = o->components().size();
    for (size_t i = 0; i < n && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->destroyed() && c->enabled() && (c->pointerEvents() & kind)) call(*c);
    }
}

void EventSystem::updateHover(Vec2 p) {
    std::vector<GameObject*> now;
    // Parents count as hovered too, so moving from a child onto its parent sends the parent no
    // exit.
    for (GameObject* o = raycast(p); o; o = o->parent()) now.push_back(o);
    for (GameObject* o : hovered_)
        if (std::find(now.begin(), now.end(), o) == now.end())
            sendTo(o, kPointerExit, [&](Component& c) { c.OnPointerExit(ev_); });
    for (GameObject* o : now)
        if (std::find(hovered_.begin(), hovered_.end(), o) == hovered_.end())
            sendTo(o, kPointerEnter, [&](Component& c) { c.OnPointerEnter(ev_); });
    hovered_.assign(now.begin(), now.end());
}

void EventSystem::down(Vec2 p) {
    ev_ = {};
    ev_.position = ev_.pressPosition = p;
    ev_.pressed = true;
    GameObject* hit = raycast(p);
    ev_.pressRaycast = hit;
    updateHover(p);
    // Any object up the chain that handles a press is preferred over a nearer one that only
    // handles clicks.
    ev_.pointerPress = nearestWith(hit, kPointerDown);
    if (!ev_.pointerPress) ev_.pointerPress = nearestWith(hit, kPointerClick);
    ev_.pointerDrag = nearestWith(hit, kDrag | kBeginDrag);
    clickEligible_ = ev_.pointerPress != nullptr;
    sendTo(ev_.pointerPress, kPointerDown, [&](Component& c) { c.OnPointerDown(ev_); });
}

void EventSystem::move(Vec2 p) {
    ev_.delta = p - ev_.position;
    ev_.movedThisFrame = ev_.delta.x != 0 || ev_.delta.y != 0;
    ev_.position = p;
    if (!ev_.pressed) return;
    // Hover follows the pointer only while it is pressed, as with a finger.
    updateHover(p);
    if (!ev_.movedThisFrame) return;
    // Measured from where the press began, so many small moves add up to a drag.
    if (!ev_.dragging && ev_.pointerDrag && (p - ev_.pressPosition).length() >= pixelDragThreshold) {
        ev_.dragging = true;
        sendTo(ev_.pointerDrag, kBeginDrag, [&](Component& c) { c.OnBeginDrag(ev_); });
        // When the drag belongs to another object, such as a list around a button, the pressed one
        // gets its up call now and loses its click. If both are the same object, a click can still
        // follow the drag.
        if (ev_.pointerDrag != ev_.pointerPress && ev_.pointerPress) {
            sendTo(ev_.pointerPress, kPointerUp, [&](Component& c) { c.OnPointerUp(ev_); });
            clickEligible_ = false;
            ev_.pointerPress = nullptr;
        }
    }
    if (ev_.dragging) sendTo(ev_.pointerDrag, kDrag, [&](Component& c) { c.OnDrag(ev_); });
}

void EventSystem::up(Vec2 p) {
    if (!ev_.pressed) return;
    // A release somewhere new first counts as a move there, so hover and drag are up to date.
    if (p.x != ev_.position.x || p.y != ev_.position.y) move(p);
    GameObject* press = ev_.pointerPress;
    sendTo(press, kPointerUp, [&](Component& c) { c.OnPointerUp(ev_); });
    if (press && clickEligible_) {
        bool over = false;
        // The click needs the release to be over the pressed object or something below it in the
        // tree.
        for (GameObject* o = raycast(p); o; o = o->parent())
            if (o == press) over = true;
        if (over) sendTo(press, kPointerClick, [&](Component& c) { c.OnPointerClick(ev_); });
    }
    if (ev_.dragging) sendTo(ev_.pointerDrag, kEndDrag, [&](Component& c) { c.OnEndDrag(ev_); });
    // Cleared only after the calls above, so their handlers can still see whether a drag was going
    // on.
    ev_.pressed = false;
    ev_.dragging = false;
    // On a touch screen the finger leaves everything it was over.
    for (GameObject* o : hovered_) sendTo(o, kPointerExit, [&](Component& c) { c.OnPointerExit(ev_); });
    hovered_.clear();
    ev_.pointerPress = ev_.pointerDrag = nullptr;
}

void EventSystem::process(const std::vector<RawPointer>& events) {
    // Forgets objects whose reference has become empty since the last frame.
    std::erase_if(hovered_, [](const ObjectRef<GameObject>& o) { return !o; });
    ev_.movedThisFrame = false;
    ev_.delta = {};
    // Moves are folded into one per frame (the latest position), so a drag
    // handler sees at most one movement a frame; a press or release takes
    // the moves before it first.
    bool movePending = false;
    Vec2 moveTo;
    // Move a, Move b, Up c runs move(b) and then up(c).
    auto flushMove = [&] {
        if (movePending) move(moveTo);
        movePending = false;
    };
    for (auto& e : events) {
        switch (e.kind) {
            case RawPointer::Down:
                flushMove();
                down(e.pos);
                break;
            case RawPointer::Move:
                movePending = true;
                moveTo = e.pos;
                break;
            case RawPointer::Up:
                flushMove();
                up(e.pos);
                break;
        }
    }
    flushMove();
}

}  // namespace fv
