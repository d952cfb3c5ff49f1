/*
 * Carries the drink in progress from scene to scene and keeps the ten container levels in the
 * preference store. Init loads the levels through Decode, and SetFlavorsContainersList writes them
 * back through Encode. The drink's own fields live only in memory until ResetSlushImages clears
 * them for the next drink.
 */
#include "state/GameData.h"

#include <algorithm>
#include <charconv>

#include "platform/data/Assets.h"
#include "platform/host/Ads.h"
#include "platform/render/Texture.h"
#include "platform/store/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace fv {

void GameData::Init() {
    GetAllData();
}
void GameData::GetAllData() {
    GetFlavorsContainersList();
}

std::string GameData::Encode(const std::array<int, 10>& levels) {
    std::string out;
    for (int v : levels) out += std::to_string(v) + ";";
    return out;
}

// From "5;x;120" entry 0 becomes 5, entry 1 keeps its value and entry 2 is clamped to 99.
void GameData::Decode(const std::string& text, std::array<int, 10>& levels) {
    size_t entry = 0, start = 0;
    // The ";" after the last level ends the text; it starts no further piece.
    while (start < text.size() && entry < levels.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + start, end - start);
        start = end + 1;
        int v = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // The number must use up the whole piece, so "12x" is rejected, as is a value too large
        // for an int.
        if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size())
            levels[entry] = std::clamp(v, 0, Start::kMaxLevel);
        ++entry;
    }
}

void GameData::GetFlavorsContainersList() {
    std::string text = PlayerPrefs::getString(PrefKeys::Data2, "0;0;0;0;0;0;0;0;0;0;");
    Decode(text, FlavorsContainersList);
}

void GameData::SetFlavorsContainersList() {
    PlayerPrefs::setString(PrefKeys::Data2, Encode(FlavorsContainersList));
    // The levels are the drink's progress (a refill, what was poured): they
    // reach the disk at once, not only when the game ends.
    PlayerPrefs::saveIfChanged();
}

// Leaves the straw fields and the container levels as they are.
void GameData::ResetSlushImages() {
    SlushFillQuantity = Start::SlushFillQuantity;
    SlushImage = nullptr;
    FinishedCupSprite = nullptr;
    FinishedSlushSprite = nullptr;
    bFillFlavor = Start::bFillFlavor;
    selectedFlavor = Start::selectedFlavor;
    selectedMold = Start::selectedMold;
    selectedFlavorColor = Start::selectedFlavorColor;
    SlushLastUsedColor = Color::white();
}

// Keeps no count: each call only asks for an interstitial.
void GameData::IncrementButtonHomeClickedCount() {
    Ads::request("interstitial");
}
void GameData::IncrementButtonBackForwardClickedCount() {
    Ads::request("interstitial");
}
void GameData::IncrementButtonRestartClickedCount() {
    Ads::request("interstitial");
}

void GameData::ResetForTesting() {
    ResetSlushImages();
    // Has to follow ResetSlushImages, which sets this colour to white.
    SlushLastUsedColor = Start::SlushLastUsedColor;
    strawImgSize = Start::strawImgSize;
    strawImgIndex = Start::strawImgIndex;
    strawImgPos = Start::strawImgPos;
    // Clears the levels in memory only; the saved text stays.
    FlavorsContainersList.fill(0);
}

}  // namespace fv
