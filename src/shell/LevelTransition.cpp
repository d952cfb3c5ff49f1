#include "shell/LevelTransition.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

static constexpr const char* kCurtain = "TransitionImageC";

void LevelTransition::Awake() {
    if (!nextLevelName.empty() && World::get().sceneName() == "TransitionScene") {
        // The intermediate scene's copy only passes the player on.
        passThrough_ = true;
        // The target was checked before the last scene went; should it fail
        // now all the same, home is the one place the child can go on from.
        std::string error;
        if (!World::get().loadScene(nextLevelName, &error)) {
            Log::write("Can't load scene: " + error);
            if (!World::get().loadScene("HomeScene", &error)) Device::quitWithError(error);
        }
        return;
    }
    // One curtain for the whole run: a later copy removes itself.
    if (!isInstance()) World::get().Destroy(&gameObject());
}

void LevelTransition::Start() {
    if (passThrough_) return;
    World::get().dontDestroyOnLoad(&gameObject());
    GameData::Init();
    if (GameObject* c = World::get().find(kCurtain)) {
        anim = c->getComponent<Animator>();
        c->setActive(false);
    }
}

void LevelTransition::OnEnable() {
    if (passThrough_) return;
    World::get().addSceneLoadedListener(this, [this](const std::string& s) { SceneLoaded(s); });
}

void LevelTransition::OnDisable() {
    World::get().removeSceneLoadedListener(this);
}

GameObject* LevelTransition::curtain() {
    if (anim) return &anim->gameObject();
    return gameObject().find(kCurtain);
}

void LevelTransition::HideSceneAndLoadNext(const std::string& levelName) {
    if (bLoadScene) return;
    bLoadScene = true;
    nextLevelName = levelName;
    StopAllCoroutines();
    blockAll(true);
    if (GameObject* c = curtain()) {
        c->setActive(true);
        anim = c->getComponent<Animator>();
    }
    StartCoroutine(LoadScene(), "LoadScene");
    if (anim) anim->setBool("bClose", true);
}

Routine LevelTransition::LoadScene() {
    if (SoundManager::Instance()) SoundManager::Instance()->StopActiveSoundsOnExitAndClearList();
    // Long enough for the closing animation to cover the screen.
    co_await Wait(1.2);
    bLoadScene = false;
    // The target is built (and so checked) before the current scene goes: a
    // broken one leaves the child where they were, with the curtain open again.
    std::string error;
    if (!World::get().prepareScene(nextLevelName, &error) ||
        !World::get().loadScene("TransitionScene", &error)) {
        Log::write("Can't load scene: " + error);
        ShowScene();
        blockAllFor(1);
    }
}

void LevelTransition::ShowScene() {
    if (!anim)
        if (GameObject* c = World::get().find(kCurtain)) anim = c->getComponent<Animator>();
    if (anim) anim->setBool("bClose", false);
}

bool LevelTransition::isCovering() {
    if (bLoadScene) return true;
    GameObject* c = curtain();
    return c && c->activeInHierarchy();
}

void LevelTransition::AnimEventShowSceneAnimFinished() {
    if (GameObject* c = curtain()) c->setActive(false);
}

void LevelTransition::HideAndShowSceneWithoutLoading() {
    StopAllCoroutines();
    blockAll(true);
    if (GameObject* c = curtain()) {
        c->setActive(true);
        anim = c->getComponent<Animator>();
    }
    if (anim) anim->setBool("bClose", true);
    StartCoroutine(ShowWithoutLoading(), "ShowWithoutLoading");
}

Routine LevelTransition::ShowWithoutLoading() {
    co_await Wait(2.0);
    if (anim) anim->setBool("bClose", false);
    blockAllFor(1);
}

void LevelTransition::SceneLoaded(const std::string& scene) {
    if (GameObject* c = World::get().find(kCurtain)) anim = c->getComponent<Animator>();
    if (scene == "HomeScene" && MenuManager::bFirstLoadMainScene) return;
    if (anim && anim->gameObject().activeInHierarchy()) {
        anim->setBool("bClose", true);
        anim->play("DefaultClosed");
    }
}

void LevelTransition::Describe(ComponentInfo<LevelTransition>& info) {
    info.handler("ShowScene", &LevelTransition::ShowScene)
        .handler("HideSceneAndLoadNext", &LevelTransition::HideSceneAndLoadNext)
        .handler("HideAndShowSceneWithoutLoading", &LevelTransition::HideAndShowSceneWithoutLoading)
        .handler("AnimEventHideSceneAnimStarted", &LevelTransition::AnimEventHideSceneAnimStarted)
        .handler("AnimEventShowSceneAnimFinished", &LevelTransition::AnimEventShowSceneAnimFinished);
}

void LevelTransition::ResetStatics() {
    nextLevelName.clear();
}

}  // namespace fv
