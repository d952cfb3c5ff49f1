#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"

namespace fv {

// The full-screen curtain every scene change passes behind: it closes, the
// empty "TransitionScene" passes on to the target, and the target opens it
// when it is ready.
class LevelTransition : public SingleInstance<LevelTransition, InstancePolicy::FirstStays> {
public:
    static inline std::string nextLevelName;
    static void ResetStatics();
    ObjectRef<Animator> anim;
    bool bLoadScene = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowScene();
    void HideSceneAndLoadNext(const std::string& levelName);
    void HideAndShowSceneWithoutLoading();
    void AnimEventHideSceneAnimStarted() {}
    void AnimEventShowSceneAnimFinished();
    // The curtain is shown: closing, closed, or not yet fully open.
    bool isCovering();
    static void Describe(ComponentInfo<LevelTransition>& info);

private:
    Routine LoadScene();
    Routine ShowWithoutLoading();
    void SceneLoaded(const std::string& scene);
    GameObject* curtain();
    bool passThrough_ = false;
};

}  // namespace fv
