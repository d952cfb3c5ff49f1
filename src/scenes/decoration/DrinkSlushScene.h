#pragma once
#include <memory>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class Image;
struct Sprite;

// The last scene of a drink: the finished cup, its slush and the chosen straw
// come back from the game state; holding a finger on the drink lowers the
// slush; once it is gone the player may drink again or go home.
class DrinkSlushScene : public Component {
public:
    Image* CupImage = nullptr;
    Image* SlushImage = nullptr;
    Image* StrawCup = nullptr;
    std::vector<const Sprite*> strawSprites;
    Transform* rtStrawCup = nullptr;
    Transform* rtSlush = nullptr;
    Vec2 rtSlushPos;
    float slushSizeY = 0;
    bool bEnableDrink = false;
    bool bDrink = false;
    Image* SCCupImage = nullptr;
    Image* SCSlushImage = nullptr;
    Image* SCStrawCup = nullptr;
    Transform* rtSCSlush = nullptr;
    GameObject* PopUpReply = nullptr;
    GameObject* PopupAreYouSure = nullptr;
    // Share of the slush height drunk per second of holding.
    float drinkRate = 0.15f;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void ShowPopUpReply();
    void ButtonReplayClicked();
    void ButtonNextClicked();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    static void Describe(ComponentInfo<DrinkSlushScene>& info);

private:
    Routine StartScene();
    Routine LevelCompleted();
    void ShowDrink(Image* cup, Image* slush, Image* straw);
    void StopDrinking();
    void CopySlushLevel();
    // The pictures shown here stay alive while the scene shows them, also
    // after the game state lets go of them at Next.
    std::shared_ptr<Sprite> cupPicture_, slushPicture_;
    bool leaving_ = false;
    bool copyHeld_ = false;   // the capture copy held its level for a picture and is behind
    bool replyOpen_ = false;  // the reply pop-up is up, waiting for an answer
};

}  // namespace fv
