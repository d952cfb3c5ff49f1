/*
 * Gives the engine the shell's component types, each under a string equal to its class name,
 * letter for letter, including spellings such as "ButtonControll". A new shell component needs its
 * include and a line here.
 */
#include "shell/RegisterShell.h"

#include "platform/data/ComponentInfo.h"
#include "shell/BlockClicks.h"
#include "shell/ButtonControll.h"
#include "shell/DialogBackPressResult.h"
#include "shell/EscapeButtonManager.h"
#include "shell/GlobalVariables.h"
#include "shell/HomeScene.h"
#include "shell/LevelTransition.h"
#include "shell/Menu.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "shell/SplashScene.h"
#include "shell/Tutorial.h"

namespace fv {

void RegisterShell() {
    RegisterComponent<BlockClicks>("BlockClicks");
    RegisterComponent<ButtonControll>("ButtonControll");
    RegisterComponent<GraphicIgnoreRaycast>("GraphicIgnoreRaycast");
    RegisterComponent<DialogBackPressResult>("DialogBackPressResult");
    RegisterComponent<EscapeButtonManager>("EscapeButtonManager");
    RegisterComponent<GlobalVariables>("GlobalVariables");
    RegisterComponent<IntroLoading>("IntroLoading");
    RegisterComponent<SplashScene>("SplashScene");
    RegisterComponent<LevelTransition>("LevelTransition");
    RegisterComponent<Menu>("Menu");
    RegisterComponent<MenuManager>("MenuManager");
    RegisterComponent<SoundManager>("SoundManager");
    // Declared in SoundSettings.h, which comes in through SoundManager.h, so dropping that include
    // from the sound manager's header would break this line.
    RegisterComponent<SoundSettings>("SoundSettings");
    RegisterComponent<HomeScene>("HomeScene");
    RegisterComponent<Tutorial>("Tutorial");
}

}  // namespace fv
