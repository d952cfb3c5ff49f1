#pragma once
// Every sound the game plays, one generator per file.
#include "dsp.h"

namespace synth {

// Menu and feedback sounds (cues_ui.cpp).
Buf buttonClick();
Buf buttonClick2();
Buf popUpShow();
Buf popUpHide();
Buf showCup();
Buf emptyFlavor();
Buf actionCompleted();
Buf decoration();
Buf cameraSound();
Buf pictureSaved();
Buf pictureNotSaved();
Buf moldSelected();
Buf coins();

// Kitchen one-shots (cues_kitchen.cpp).
Buf straw();
Buf waterSound();
Buf showFreezer();
Buf freezerDoorOpen();
Buf freezerDoorClose();
Buf knifeCutSound();
Buf insertIce();
Buf insertFruit();

// Seamless loops (cues_loops.cpp, music.cpp).
Buf fillCup();
Buf drinkSlush();
Buf freezerOnSound();
Buf blender();
Buf fillFlavor();
Buf music();

}  // namespace synth
