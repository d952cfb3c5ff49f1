#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// A settings panel with separate sound and music toggles.
class SoundSettings : public Component {
public:
    void Start() override;
    void SoundOnOff();
    void MusicOnOff();
    static void Describe(ComponentInfo<SoundSettings>& info);

private:
    void show(const char* name, bool on);
    void store();
};

}  // namespace fv
