#pragma once
#include <string>

#include "TestGame.h"
#include "platform/anim/Animator.h"
#include "platform/host/Screen.h"
#include "platform/ui/Graphic.h"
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
        driver.Step();
        GameData::FlavorsContainersList = levels;
        GameData::SetFlavorsContainersList();
        World::Get().LoadScene("SelectFlavor");
        driver.Step();
        entered = now();
    }
    // Enters and waits until the row rests with container 1's handle active.
    void EnterAndSettle(std::array<int, 10> levels) {
        Enter(levels);
        driver.RunFor(3.1);
    }
    SlushyFlavorsSlider* row() const { return Find("FlavorsHolder")->GetComponent<SlushyFlavorsSlider>(); }
    FillCup* cup() const { return World::Get().MainCamera()->GetComponent<FillCup>(); }
    SelectFlavorScene* scene() const { return World::Get().MainCamera()->GetComponent<SelectFlavorScene>(); }
    GameObject* item(int n) const {
        return Find("FlavorsHolder/AnimationHolder/ScrollRect/Content/" + SlushyFlavorsSlider::ItemName(n));
    }
    Vec2 slushAt(int n) const { return item(n)->Find("SlushyMask/Slushy")->transform().anchoredPosition(); }
    Animator* handleAnim(int n) const { return item(n)->Find("HandleBG")->GetComponent<Animator>(); }
    Vec2 handlePoint(int n) const { return Driver::ScreenOf(*item(n)->Find("HandleBG")); }
    // Holds container n's handle (it must be the active one) until `layers` layers are in the cup.
    void PourLayers(int n, int layers) {
        driver.Press(handlePoint(n));
        driver.Step();
        driver.RunUntil([&] { return cup()->fillQuantity >= layers || !cup()->bAddSlushy; }, 60);
        driver.Release(handlePoint(n));
        driver.Step();
    }
    // A slow drag that lets go with the finger still, so the row comes to rest on container `to`.
    void ScrollTo(int to) {
        float units = static_cast<float>(to - row()->selectedFlavor) * 290;
        float px = units * static_cast<float>(Screen::height()) / 1400.0f;
        Vec2 from = Driver::ScreenOf(*Find("FlavorsHolder")) + Vec2{0, -60};
        driver.Press(from);
        driver.Step();
        for (int i = 1; i <= 30; ++i) {
            driver.Move(from - Vec2{px * static_cast<float>(i) / 30, 0});
            driver.Step();
        }
        driver.RunFor(0.4);
        driver.Release(from - Vec2{px, 0});
        driver.RunUntil([&] { return row()->activeHandle && !row()->bSnapToPlace && !row()->bInertia; }, 10);
    }
    double entered = 0;
};

}  // namespace fv
