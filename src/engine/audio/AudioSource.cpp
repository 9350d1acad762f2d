/*
 * Turns a scene object's sound settings into calls on the shared AudioDevice and keeps the one
 * voice it can later stop. Play stops the old voice, loads the clip and stores the new voice;
 * Stop, SetMute and SetVolume act on that stored number, where 0 means none. Enabling can start
 * the clip and disabling stops it. One-shots go to the device without being remembered.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
    // Uses the stored name because the owning object may already be going away; a nonzero voice
    // means Play has filled it in.
    if (_voice) AudioDevice::Stop(_voice, _sourceName);
}

const std::string& AudioSource::SourceName() {
    _sourceName = gameObject().name();
    return _sourceName;
}

void AudioSource::Play() {
    if (_voice) AudioDevice::Stop(_voice, SourceName());
    _voice = 0;
    // Set before the mute test, so a loop requested while muted still starts once SetMute(false)
    // finds the flag.
    _wantsLoop = Loop || Music;
    if (Mute || Clip.empty()) return;
    auto clip = AudioDevice::LoadClip(Clip);
    if (!clip) return;
    _voice = Music ? AudioDevice::PlayMusic(SourceName(), clip, Volume)
                   : AudioDevice::Play(SourceName(), clip, Volume, Loop, Loop ? "loop" : "play");
}

void AudioSource::Stop() {
    _wantsLoop = false;
    if (_voice) AudioDevice::Stop(_voice, SourceName());
    _voice = 0;
}

bool AudioSource::IsPlaying() const { return _voice && AudioDevice::IsPlaying(_voice); }

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    if (Mute || clip.empty()) return;
    auto loaded = AudioDevice::LoadClip(clip);
    if (!loaded) return;
    AudioDevice::Play(SourceName(), loaded, Volume * volumeScale, false, "oneshot");
}

void AudioSource::SetMute(bool mute) {
    if (mute == Mute) return;
    Mute = mute;
    if (Mute) {
        const bool loop = _wantsLoop;
        if (_voice) AudioDevice::Stop(_voice, SourceName());
        _voice = 0;
        _wantsLoop = loop;
    } else if (_wantsLoop) {
        Play();
    }
}

void AudioSource::SetVolume(float volume) {
    Volume = volume;
    if (_voice) AudioDevice::SetVolume(_voice, volume);
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Register<AudioSource>("AudioSource")
        .Base<Component>()
        .Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Loop", &AudioSource::Loop)
        .Field("Mute", &AudioSource::Mute)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Music", &AudioSource::Music)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
