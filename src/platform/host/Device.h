#pragma once
#include <string>
#include <vector>

#include "platform/core/Utf8.h"

namespace fv {

// What the game asks of the device: quitting, multi-touch, keeping the screen
// awake and opening addresses. The front end reads the flags.
class Device {
public:
    static void quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Ends the run because it cannot go on (a broken start scene); the front
    // end prints the reason (always UTF-8: it may quote a damaged file) and
    // exits with a non-zero status.
    static void quitWithError(const std::string& reason) {
        quitRequested_ = true;
        quitError_ = validUtf8(reason);
    }
    static const std::string& quitError() { return quitError_; }
    // A first scene that cannot be built ends the run with its message. Called at boot.
    static void attachToWorld();
    static void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    static bool multiTouchEnabled() { return multiTouch_; }
    static void setKeepScreenOn(bool on) { keepScreenOn_ = on; }
    static bool keepScreenOn() { return keepScreenOn_; }
    // A kiosk: the game never quits by itself (the window front end's hold does).
    static void setKiosk(bool on) { kiosk_ = on; }
    static bool kiosk() { return kiosk_; }
    static void openURL(const std::string& url);
    static void reset() {
        quitRequested_ = false;
        multiTouch_ = true;
        keepScreenOn_ = false;
        kiosk_ = false;
        quitError_.clear();
    }

private:
    static inline bool quitRequested_ = false, multiTouch_ = true, keepScreenOn_ = false, kiosk_ = false;
    static inline std::string quitError_;
};

}  // namespace fv
