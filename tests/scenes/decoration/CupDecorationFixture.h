#pragma once
#include "TestGame.h"
#include "platform/ui/EventSystem.h"
#include "scenes/decoration/CupDecorationScene.h"
#include "scenes/decoration/Decoration.h"
#include "scenes/decoration/DecorationTransform.h"
#include "scenes/decoration/Stickers.h"

namespace fv {

// The real cup decoration scene, started and open for input (2.2 s).
class CupDecoration : public TestGame {
protected:
    static constexpr const char* kPatterns =
        "Canvas/PopUps/PopUpPatterns/AnimationHolder/Body/ContentHolder/ButtonPattern";
    static constexpr const char* kStickers =
        "Canvas/PopUps/PopUpStickers/AnimationHolder/Body/ContentHolder/ButtonSticker";
    static constexpr const char* kColours =
        "Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ContentHolder/ButtonColor";

    void SetUp() override {
        TestGame::SetUp();
        StartAt("CupDecoration");
        driver.runFor(2.3);
        scene = World::get().mainCamera()->getComponent<CupDecorationScene>();
        stickers = World::get().mainCamera()->getComponent<Stickers>();
        tool = find("Canvas/DecorationTransform")->getComponent<DecorationTransform>();
        holder = find("Canvas/Cup/StickersHolderMask/StickersHolder");
    }
    // A sticker made the way the pop-up makes it, selected and fully shown.
    GameObject* AddSticker(int number) {
        driver.tap("Canvas/BottomBar/ButtonStickers");
        driver.runFor(0.7);
        driver.tap(kStickers + std::to_string(number + 1));
        driver.runFor(0.7);
        return tool->ActiveDecoration;
    }
    // World point (x, y) to the screen, and a tap there.
    static Vec2 Screen(Vec2 world) { return EventSystem::worldToScreen({world.x, world.y, 0}); }
    void TapWorld(Vec2 world) { driver.tapAt(Screen(world)); }
    static Vec2 Pos(GameObject* o) { return o->transform().position().xy(); }
    // World units per UI unit of the cup's own layout (the cup is shown scaled up).
    float CupUnit() const { return find("Canvas/Cup")->transform().localScale().x / 140.0f; }

    CupDecorationScene* scene = nullptr;
    Stickers* stickers = nullptr;
    DecorationTransform* tool = nullptr;
    GameObject* holder = nullptr;
};

}  // namespace fv
