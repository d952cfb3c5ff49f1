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
    // The record as it is at program start, written once: the fields start
    // with these values and ResetForTesting returns to them; ResetSlushImages
    // returns the drink's fields to them.
    struct Start {
        static constexpr bool bFillFlavor = false;
        static constexpr int selectedFlavor = -1;
        static constexpr int selectedMold = 0;
        static constexpr Color selectedFlavorColor{0, 0.8f, 0, 1};
        static constexpr int SlushFillQuantity = 0;
        static constexpr Color SlushLastUsedColor{0, 0, 0, 0};  // white after the first reset
        static constexpr Vec2 strawImgSize{200, 1000};
        static constexpr int strawImgIndex = 0;
        static constexpr Vec3 strawImgPos{0, 0, 0};
        static constexpr int kMaxLevel = 99;  // a full container
    };

    static inline std::shared_ptr<Sprite> FinishedCupSprite;
    static inline std::shared_ptr<Sprite> FinishedSlushSprite;
    static inline bool bFillFlavor = Start::bFillFlavor;
    static inline int selectedFlavor = Start::selectedFlavor;
    static inline int selectedMold = Start::selectedMold;
    static inline Color selectedFlavorColor = Start::selectedFlavorColor;
    static inline std::shared_ptr<Texture2D> SlushImage;
    static inline int SlushFillQuantity = Start::SlushFillQuantity;
    static inline Color SlushLastUsedColor = Start::SlushLastUsedColor;
    static inline Vec2 strawImgSize = Start::strawImgSize;
    static inline int strawImgIndex = Start::strawImgIndex;
    static inline Vec3 strawImgPos = Start::strawImgPos;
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
    // Fills levels from text, piece k into entry k. A piece that is empty or
    // not a plain decimal number keeps its entry's value but holds its place,
    // so a damaged entry cannot shift the others; pieces past ten are
    // ignored; levels are clamped to 0..99.
    static void Decode(const std::string& text, std::array<int, 10>& levels);
    static void ResetForTesting();
};

}  // namespace fv
