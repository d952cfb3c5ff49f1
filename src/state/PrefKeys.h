#pragma once

namespace fv::PrefKeys {

// Every key the game keeps in the preference store.
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* MusicOn = "MusicOn";
inline constexpr const char* Data2 = "Data2";  // the ten container levels, "n;" each
inline constexpr const char* AppStartedNumber = "appStartedNumber";
inline constexpr const char* AlbumHintShown = "AlbumHintShown";  // 1 once the hand showed the album button
// Kept for the engagement services; the game never reads them.
inline constexpr const char* AlreadyRated = "alreadyRated";
inline constexpr const char* VremeIzlaska = "VremeIzlaska";
inline constexpr const char* LevelReward = "LevelReward";
inline constexpr const char* LocalVersionPromotion = "localVersionPromotion";

}  // namespace fv::PrefKeys
