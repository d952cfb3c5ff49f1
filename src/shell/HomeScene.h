#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"
#include "platform/fx/ParticleSystem.h"
#include "shell/MenuManager.h"

namespace fv {

// The title screen: Play starts a new drink, the sound button flips sound and
// music, the album shows the saved drinks, reset empties every container,
// Back quits.
class HomeScene : public SingleInstance<HomeScene> {
public:
    GameObject* SoundOn = nullptr;
    GameObject* SoundOff = nullptr;
    MenuManager* menuManager = nullptr;
    GameObject* PupUpMoreGames = nullptr;
    GameObject* PupUpRate = nullptr;
    ParticleSystem* psLogo = nullptr;

    void Awake() override;
    void Start() override;
    void btnPlayClick();
    void btnSoundClicked();
    void ButtonMoreGamesClicked();
    void ButtonRateUsClicked();
    void ButtonResetClicked();
    void ButtonAlbumClicked();
    void ExitGame();
    static void Describe(ComponentInfo<HomeScene>& info);

private:
    Routine StartScene();
    Routine PlayGame();
    void showFaces(bool soundIsOn);
};

}  // namespace fv
