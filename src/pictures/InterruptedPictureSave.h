#pragma once
#include <string>

#include "platform/core/ComponentDecl.h"

namespace fv {

// In the first scene at launch: finishes what a picture save cut short by a
// kill or a power cut left undone (see CompleteInterruptedPictureSave).
class InterruptedPictureSave : public Component {
public:
    std::string _DirectoryName = "Frostivo";  // the album the game saves into

    void Awake() override;
    static void Describe(ComponentInfo<InterruptedPictureSave>& info);
};

}  // namespace fv
