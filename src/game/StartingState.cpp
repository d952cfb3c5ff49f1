#include "game/StartingState.h"

#include "platform/app/StartError.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace fv {

bool takeStartingState(StartOptions& o) {
    Log::setOutputEnabled(o.verbose);
    std::string error;
    bool inUse = false;
    if (!lockDataFolder(o.engine.dataDir, error, &inUse)) {
        if (inUse) {
            reportStartFailure(error, !o.headless);
            return false;
        }
        Log::write("Data folder: " + error + "; the game plays with its preferences kept until it ends");
    }
    o.engine.kiosk = o.kiosk;
    const auto sound = o.sound, music = o.music;
    // The keys the home scene's switches keep; the parent's choice is where
    // every run starts, and the child's switch still works within it.
    o.engine.prefsOpened = [sound, music] {
        if (sound) PlayerPrefs::setInt(PrefKeys::SoundOn, *sound ? 1 : 0);
        if (music) PlayerPrefs::setInt(PrefKeys::MusicOn, *music ? 1 : 0);
    };
    return true;
}

}  // namespace fv
