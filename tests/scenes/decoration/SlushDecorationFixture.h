#pragma once
#include <algorithm>
#include <string>

#include "TestGame.h"
#include "platform/anim/Animator.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "scenes/decoration/SelectDecorationMenu.h"
#include "scenes/decoration/SlushDecorationScene.h"
#include "scenes/decoration/Straw.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"

namespace fv {

// The real "SlushDecoration" scene, started straight from launch and played
// through the pointer path.
class SlushDecorationFixture : public TestGame {
protected:
    static constexpr float kUi = 10.0f / 1400.0f;  // world units per UI unit

    void SetUp() override {
        TestGame::SetUp();
        StartAt("SlushDecoration");
        ASSERT_TRUE(WaitForScene("SlushDecoration", 5));
    }
    // Through the intro: the back key's entry is pushed and clicks are free.
    void ReachToppings() {
        ASSERT_TRUE(
            driver.runUntil([] { return !EscapeButtonManager::EscapeButonFunctionStack.empty(); }, 5));
        ASSERT_FALSE(BlockClicks::Instance->IsBlocking());
        driver.runFor(0.5);
    }
    SlushDecorationScene* scene() const {
        return World::get().mainCamera()->getComponent<SlushDecorationScene>();
    }
    SelectDecorationMenu* menu() const { return scene()->decorationsMenu; }
    Straw* straw() const { return scene()->straw; }
    GameObject* dec(const std::string& holder, const std::string& name) const {
        GameObject* h = World::get().find(holder);
        return h ? h->find(name) : nullptr;
    }
    int placed() const { return scene()->decorationsHolder->childCount(); }
    int placedCapture() const { return scene()->decorationsHolderCapture->childCount(); }
    // A point on the slush top, dx and dy as fractions of the placing area's half size.
    Vec3 onSlush(float dx = 0, float dy = 0) const {
        GameObject* area = scene()->animCup->gameObject().find("CupCollider2D");  // also once it is off
        Vec3 c = area->transform().position();
        Vec2 s = area->transform().size();
        return {c.x + dx * s.x / 2 * kUi, c.y + dy * s.y / 2 * kUi, 0};
    }
    void TapWorld(Vec3 w) {
        driver.tapAt(Driver::screenOfWorld(w));
        driver.step();
    }
    // Pages the strip so that button n sits in the window, then taps it.
    void TapTopping(int n) {
        ScrollRect* view = menu()->viewport;
        float w = menu()->content->transform().size().x, v = view->gameObject().transform().size().x;
        float centre = 10 + 65 + 140.0f * static_cast<float>(n - 1);
        menu()->inertia = 0;
        view->setHorizontalNormalizedPosition(std::clamp((centre - v / 2) / (w - v), 0.0f, 1.0f));
        driver.step();
        std::string path = std::string("Canvas/BottomBar/Strip/Viewport/Content/Button") +
                           (n < 10 ? "0" : "") + std::to_string(n);
        ASSERT_TRUE(driver.tap(path)) << path;
        driver.step();
    }
    void Next() {
        ASSERT_TRUE(driver.tap("Canvas/ButtonNext"));
        driver.step();
    }
    // First Next and the lid, the bottom bar going and the straws coming.
    void ReachStraws() {
        Next();
        ASSERT_TRUE(
            driver.runUntil([this] { return straw()->bEnabled && !BlockClicks::Instance->IsBlocking(); }, 5));
        driver.runFor(0.2);
    }
    Vec2 screenOf(const std::string& path) const { return Driver::screenOf(*World::get().find(path)); }
};

}  // namespace fv
