#pragma once
#include "TestGame.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/preparation/DragItem.h"
#include "scenes/preparation/MakeIceScene.h"
#include "state/GameData.h"

namespace fv {

// The real "MakeIce" scene, driven step by step: the intro, a mould chosen,
// the pitcher ready, and the pointer moves a finger would make.
class MakeIceTest : public TestGame {
protected:
    MakeIceScene* scene() const { return World::get().mainCamera()->getComponent<MakeIceScene>(); }
    DragItem* pitcher() const {
        GameObject* p = World::get().find("Pitcher");
        return p ? p->getComponent<DragItem>() : nullptr;
    }
    GameObject* pitcherGrip() const { return World::get().find("Pitcher/PitcherAnim/PitcherImage"); }
    GameObject* mold() const { return scene()->SelectedMold; }
    GameObject* cavity(int i) const { return mold()->child(i); }
    static Vec2 screenOf(Vec3 world) { return Driver::screenOfWorld(world); }
    static Vec3 worldOf(const GameObject* o) { return o->transform().position(); }

    // Until the row has glided in and the arrows show.
    void enterChoosing() {
        StartAt("MakeIce");
        ASSERT_TRUE(driver.runUntil([&] { return scene() && scene()->phase == 1; }, 10));
    }
    GameObject* entryPicture(int number) const {
        return World::get().find("Canvas/MoldsRow/Content/Mold" + std::to_string(number) + "/Mold");
    }
    // Taps the mould with this number (scrolled into view first) and waits for
    // the flight to end with the pitcher free to be picked up.
    void choose(int number) {
        MoldsRowTo(number);
        driver.tapAt(Driver::screenOf(*entryPicture(number)));
        ASSERT_TRUE(driver.runUntil([] { return DragItem::OneItemEnabledNo == 1; }, 10));
        driver.runFor(0.2);  // the pitcher settles into its start (0.1 s)
    }
    void MoldsRowTo(int number) {
        auto* row = scene()->MoldsRow;
        auto* content = row->contentObject();
        float x = entryPicture(number)->parent()->transform().anchoredPosition().x;
        float view = row->gameObject().transform().size().x;
        float width = content->transform().size().x;
        row->setHorizontalNormalizedPosition(std::clamp((x - view / 2) / (width - view), 0.0f, 1.0f));
        driver.step();
    }
    // Press on `grab`, start the drag with a short nudge, then move so that the
    // point `from` lands on `to`; hold still while the tool catches up, lift.
    void carry(Vec2 grab, Vec3 from, Vec3 to, double hold = 1.0, bool lift = true) {
        driver.press(grab);
        driver.step();
        Vec2 begin = grab + Vec2{0, 80};
        driver.move(begin);
        driver.step();
        Vec2 end = begin + (screenOf(to) - screenOf(from));
        for (int i = 1; i <= 20; ++i) {
            driver.move(begin + (end - begin) * (static_cast<float>(i) / 20));
            driver.step();
        }
        driver.runFor(hold);
        if (lift) {
            driver.release(end);
            driver.step();
        }
    }
    void pourInto(int cavityIndex) {
        carry(Driver::screenOf(*pitcherGrip()), worldOf(pitcher()->TestPoint), worldOf(cavity(cavityIndex)));
    }
    bool pitcherAtRest() const {
        DragItem* p = pitcher();
        return !p || (!p->bMovingBack && !p->bDrag && DragItem::OneItemEnabledNo != 0);
    }
    // Pours into every cavity and waits for the freezer and the mould's own tool.
    void pourAllAndWaitForFreezer() {
        for (int i = 0; i < 4; ++i) {
            pourInto(i);
            ASSERT_TRUE(driver.runUntil([&] { return !pitcher() || pitcherAtRest(); }, 6)) << i;
        }
        ASSERT_TRUE(driver.runUntil(
            [&] {
                auto* tool = mold()->getComponent<DragItem>();
                return tool && tool->DragItemParent;
            },
            10));
    }
    GameObject* shelf() const { return World::get().find("Canvas/Freezer/Body/MoldEndPosition2"); }
    double cueTime(const std::string& clip) {
        for (auto& e : audio().events)
            if (e.what == "play" && e.clip == clip) return e.time;
        return -1;
    }
};

}  // namespace fv
