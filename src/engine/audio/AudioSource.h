#pragma once
// A sound source on a scene object ("AudioSource"): one clip with a volume, a loop switch and a mute,
// played and stopped by code or template events, plus overlapping one-shots.
//
// Mute silences without forgetting: a looping source muted while it plays goes quiet, and sounds
// again from the start of its clip when unmuted. A muted or silent play starts nothing and is not
// recorded. Music marks the source as the process's music stream (one at a time, always looping).
// Disabling or destroying the source stops what it started.
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string Clip;     // resource path of the clip ("sounds/tap"); empty for none
    float Volume = 1.0f;  // 0..1
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = false;  // starts when enabled
    bool Music = false;        // the music stream

    ~AudioSource() override;

    // Starts the clip from its beginning (replacing what this source played).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // An overlapping play of another clip at Volume × volumeScale; Stop does not cut it off.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    void SetMute(bool mute);
    void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    const std::string& SourceName();

    std::string _sourceName;  // kept for the stop record of a source being torn down
    AudioVoice _voice = 0;
    bool _wantsLoop = false;  // a looping play that mute is holding back
};

// Registers the audio component types (idempotent).
void RegisterAudioTypes();

}  // namespace engine
