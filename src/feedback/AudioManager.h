#pragma once
// Music and sound playback. Unfinished: no sources or clips yet.
#include "frame/GenericMBSingletone.h"

namespace Quorlin::Casual::SDK {

class AudioManager : public AppSDK::Core::GenericMBSingletone<AudioManager> {
public:
    void InitializeAudio();
    void MuteMusic();
    void MuteSounds();
};

}  // namespace Quorlin::Casual::SDK
