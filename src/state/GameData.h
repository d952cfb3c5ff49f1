#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace fv {

struct Sprite;
class Texture2D;

// The drink in progress, handed from scene to scene, and the fill levels of
// the ten flavour containers (saved under "Data2"). Process-wide, no instance.
struct GameData {
    static inline std::shared_ptr<Sprite> FinishedCupSprite;
    static inline std::shared_ptr<Sprite> FinishedSlushSprite;
    static inline bool bFillFlavor = false;
    static inline int selectedFlavor = -1;
    static inline int selectedMold = 0;
    static inline Color selectedFlavorColor{0, 0.8f, 0, 1};
    static inline std::shared_ptr<Texture2D> SlushImage;
    static inline int SlushFillQuantity = 0;
    static inline Color SlushLastUsedColor{0, 0, 0, 0};
    static inline Vec2 strawImgSize{200, 1000};
    static inline int strawImgIndex = 0;
    static inline Vec3 strawImgPos{0, 0, 0};
    static inline std::array<int, 10> FlavorsContainersList{};

    static void Init();
    static void GetAllData();
    static void GetFlavorsContainersList();
    static void SetFlavorsContainersList();
    static void ResetSlushImages();
    static void IncrementButtonHomeClickedCount();
    static void IncrementButtonBackForwardClickedCount();
    static void IncrementButtonRestartClickedCount();

    // The saved form: each level in decimal followed by ";".
    static std::string Encode(const std::array<int, 10>& levels);
    // Fills levels from text; pieces past ten, or not a plain decimal number,
    // are skipped so a damaged entry cannot shift or corrupt the others.
    static void Decode(const std::string& text, std::array<int, 10>& levels);
    static void ResetForTesting();
};

}  // namespace fv
