#pragma once
#include <string>

#include "TestGame.h"
#include "autoplay/pages/SelectFlavorPage.h"
#include "platform/anim/Animator.h"
#include "platform/host/Screen.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/SelectFlavorScene.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"
#include "state/GameData.h"

namespace fv {

// The flavour scene on its real data, entered the way the game enters it.
class FlavourScene : public TestGame {
protected:
    // Arrives with the given container levels stored, as after cup decoration.
    void Enter(std::array<int, 10> levels) {
        driver.step();
        GameData::FlavorsContainersList = levels;
        GameData::SetFlavorsContainersList();
        World::get().loadScene("SelectFlavor");
        driver.step();
        entered = now();
    }
    // Enters and waits until the row rests with container 1's handle active.
    void EnterAndSettle(std::array<int, 10> levels) {
        Enter(levels);
        driver.runFor(3.1);
    }
    SlushyFlavorsSlider* row() const { return SelectFlavorPage::Row(); }
    FillCup* cup() const { return SelectFlavorPage::Cup(); }
    SelectFlavorScene* scene() const { return World::get().mainCamera()->getComponent<SelectFlavorScene>(); }
    GameObject* item(int n) const { return row()->Container(n); }
    Vec2 slushAt(int n) const { return item(n)->find("SlushyMask/Slushy")->transform().anchoredPosition(); }
    Animator* handleAnim(int n) const { return item(n)->find("HandleBG")->getComponent<Animator>(); }
    Vec2 handlePoint(int n) const { return Driver::screenOf(*item(n)->find("HandleBG")); }
    // Holds container n's handle (it must be the active one) until `layers` layers are in the cup.
    void PourLayers(int n, int layers) {
        driver.press(handlePoint(n));
        driver.step();
        driver.runUntil([&] { return cup()->fillQuantity >= layers || !cup()->bAddSlushy; }, 60);
        driver.release(handlePoint(n));
        driver.step();
    }
    // A slow drag that lets go with the finger still, so the row comes to rest on container `to`.
    void ScrollTo(int to) {
        float units = static_cast<float>(to - row()->selectedFlavor) * SelectFlavorPage::ContainerSpacing();
        float px = units * SelectFlavorPage::PixelsPerUnit();
        Vec2 from = SelectFlavorPage::RowCentre() + Vec2{0, -60};
        driver.press(from);
        driver.step();
        for (int i = 1; i <= 30; ++i) {
            driver.move(from - Vec2{px * static_cast<float>(i) / 30, 0});
            driver.step();
        }
        driver.runFor(0.4);
        driver.release(from - Vec2{px, 0});
        driver.runUntil(SelectFlavorPage::Idle, 10);
    }
    double entered = 0;
};

}  // namespace fv
