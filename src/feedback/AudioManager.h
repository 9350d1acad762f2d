#pragma once
// Music and sound playback. Unfinished: no sources or clips yet.
#include "frame/GenericMBSingletone.h"

namespace Quorlin::Casual::SDK {

class AudioManager : public AppSDK::Core::GenericMBSingletone<AudioManager> {
public:
    void InitializeAudio();
    void MuteMusic();
    void MuteSounds();

    // ---- interface sound effects (declared for the customize window; playback comes with the clips) ----
    enum class AudioClipsEnum { CoinCollected = 0, Finish = 1, Tap = 2, SkinSelect = 3, SkinSelectFinish = 4 };
    void PlaySound(AudioClipsEnum soundType);
};

}  // namespace Quorlin::Casual::SDK
