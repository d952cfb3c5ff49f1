/*
 * Looks up the home confirmation by its path and answers it with a tap.
 */
#include "autoplay/pages/AreYouSure.h"

#include "platform/app/Driver.h"
#include "platform/core/World.h"

namespace fv::AreYouSure {

bool IsOpen() {
    return World::get().find(kPopUp) != nullptr;
}

bool Answer(Driver& d, bool yes) {
    return d.tap(yes ? kYes : kNo);
}

}  // namespace fv::AreYouSure
