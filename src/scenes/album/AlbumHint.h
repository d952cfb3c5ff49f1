#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// At home: once there is a saved drink, the hand shows the album button, on
// the first home visit after that only (remembered in the preference store).
class AlbumHint : public Component {
public:
    int tutorialPhase = 0;
    float delay = 1;  // seconds after the curtain has opened

    void Start() override;
    void Update() override;
    static void Describe(ComponentInfo<AlbumHint>& info);

private:
    Routine ShowHint();
    bool showing_ = false;
};

}  // namespace fv
