#pragma once
// Which clip each sound of the game plays (plain record set in the scene). The clip for a type is the
// one at the index where the type first occurs in AudioClipsTypes.
#include <string>
#include <vector>

namespace Quorlin::Casual::SDK {

// The interface sounds come first and keep their numbers; the arena's follow.
enum class AudioClipsEnum : int {
    CoinCollected = 0,
    Finish = 1,
    Tap = 2,
    SkinSelect = 3,
    SkinSelectFinish = 4,
    Strike = 5,  // the fighter lets an attack go
    Heave = 6,   // the attack's effector lifts the cells
    BotKnockedOut = 7,
    KeyCollected = 8,
    ZoneCleaned = 9,
    Lose = 10,
    PrizeBoxOpen = 11,  // a box of the prize machine gives its prize
    ChestOpen = 12,     // the ads chest rattles and bursts open on its reward
};

// The last type, for code that walks them all.
inline constexpr AudioClipsEnum LAST_AUDIO_CLIP_TYPE = AudioClipsEnum::ChestOpen;

const char* AudioClipsName(AudioClipsEnum type);

struct AudioConfig {
    std::vector<AudioClipsEnum> AudioClipsTypes;
    std::vector<std::string> AudioClips;  // clip resource paths, parallel to AudioClipsTypes
};

}  // namespace Quorlin::Casual::SDK
