#pragma once
#include "platform/app/StartOptions.h"

namespace fv {

// What a run takes before the engine boots: the log's place (standard error
// only with --verbose), the data folder's lock, and the starting state the
// settings ask for (kiosk, sound and music switches). False, with the reason
// reported, when the game must not start: another copy uses the data folder.
// A data folder that cannot be written is no reason: the game plays with its
// preferences in memory and says so in the log.
bool takeStartingState(StartOptions& options);

}  // namespace fv
