#pragma once
#include <string>

namespace fv {

// Two copies of the game on one data folder would overwrite each other's
// saves. The first copy holds an exclusive lock on DIR/.lock (created, with
// DIR and its parents, if missing) until it ends or unlocks; a second copy
// gets false and a reason that says another copy is using the folder.
// Locking a folder this process already holds succeeds. `inUse`, when given,
// tells the second copy's refusal from a folder that cannot be made or written.
bool lockDataFolder(const std::string& dir, std::string& error, bool* inUse = nullptr);
void unlockDataFolder();

}  // namespace fv
