#include "state/GameData.h"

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

void GameData::Decode(const std::string& text, std::array<int, 10>& levels) {
    size_t entry = 0, start = 0;
    while (start <= text.size() && entry < levels.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string_view piece(text.data() + start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        int v = 0;
        auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // A piece that is not a whole decimal number keeps its entry's value
        // but still takes its place, so later entries stay where they belong.
        if (ec == std::errc() && ptr == piece.data() + piece.size()) levels[entry] = v;
        ++entry;
    }
}

void GameData::GetFlavorsContainersList() {
    std::string text = PlayerPrefs::GetString(PrefKeys::Data2, "0;0;0;0;0;0;0;0;0;0;");
    Decode(text, FlavorsContainersList);
}

void GameData::SetFlavorsContainersList() {
    PlayerPrefs::SetString(PrefKeys::Data2, Encode(FlavorsContainersList));
}

void GameData::ResetSlushImages() {
    SlushFillQuantity = 0;
    SlushImage = nullptr;
    FinishedCupSprite = nullptr;
    FinishedSlushSprite = nullptr;
    bFillFlavor = false;
    selectedFlavor = -1;
    selectedMold = 0;
    selectedFlavorColor = {0, 0.8f, 0, 1};
    SlushLastUsedColor = {1, 1, 1, 1};
}

void GameData::IncrementButtonHomeClickedCount() {
    Ads::Request("interstitial");
}
void GameData::IncrementButtonBackForwardClickedCount() {
    Ads::Request("interstitial");
}
void GameData::IncrementButtonRestartClickedCount() {
    Ads::Request("interstitial");
}

void GameData::ResetForTesting() {
    FinishedCupSprite = FinishedSlushSprite = nullptr;
    bFillFlavor = false;
    selectedFlavor = -1;
    selectedMold = 0;
    selectedFlavorColor = {0, 0.8f, 0, 1};
    SlushImage = nullptr;
    SlushFillQuantity = 0;
    SlushLastUsedColor = {0, 0, 0, 0};
    strawImgSize = {200, 1000};
    strawImgIndex = 0;
    strawImgPos = {0, 0, 0};
    FlavorsContainersList.fill(0);
}

}  // namespace fv
