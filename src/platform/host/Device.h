#pragma once
#include <string>
#include <vector>

namespace fv {

// What the game asks of the device: quitting, multi-touch, keeping the screen
// awake and opening addresses. The front end reads the flags.
class Device {
public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
    static bool multiTouchEnabled() { return multiTouch_; }
    static void SetKeepScreenOn(bool on) { keepScreenOn_ = on; }
    static bool keepScreenOn() { return keepScreenOn_; }
    static void OpenURL(const std::string& url);
    static void Reset() {
        quitRequested_ = false;
        multiTouch_ = true;
        keepScreenOn_ = false;
    }

private:
    static inline bool quitRequested_ = false, multiTouch_ = true, keepScreenOn_ = false;
};

}  // namespace fv
