#pragma once

namespace fv {

class DrinkSlushScene;

// What the players and tests know of "DrinkSlush": the cup, the save button,
// the message after a save and the reply pop-up at the end.
namespace DrinkSlushPage {

inline constexpr const char* kCup = "Canvas/Cup";
inline constexpr const char* kSave = "Canvas/TopButtonsHolder/ButtonSave";
inline constexpr const char* kMessageOk = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk";
inline constexpr const char* kReplay = "Canvas/PopUps/PopUpReply/AnimationHolder/Body/ButtonReplay";
inline constexpr const char* kNext = "Canvas/PopUps/PopUpReply/AnimationHolder/Body/ButtonNext";

DrinkSlushScene* Scene();
bool MessageOpen();  // the message that tells how a save went
bool ReplyOpen();    // the cup is empty: once more, or on

}  // namespace DrinkSlushPage
}  // namespace fv
