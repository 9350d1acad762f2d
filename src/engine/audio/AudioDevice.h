#pragma once
// The process's sound output: clip loading, effect channels, the music stream, and a record of what
// played.
//
// Closed (the default, and every headless run) it opens no device but records every play exactly as
// the open device would, with the game time of the request, so tests and a person can check what was
// heard when (Events(), and SetLogFile for one JSON object per line: t, source, clip, event). Open()
// starts SDL_mixer on the platform's audio driver. Muted or silent plays are not sounds and are not
// recorded.
//
// A clip that is missing or cannot be decoded is reported once, with its file, and plays as nothing;
// the game goes on.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound started or stopped.
struct AudioEvent {
    double Time = 0.0;   // game time, seconds
    std::string Source;  // the sound source's object name
    std::string Clip;    // resource path
    std::string Kind;    // "play", "loop", "oneshot", "music", "stop"
};

// What a play returns so its owner can stop it; 0 is none.
using AudioVoice = uint64_t;

class AudioDevice {
public:
    static constexpr size_t MAX_RECORDED = 4096;
    static constexpr int CHANNELS = 24;  // concurrent effects; a fight's one-shots share them

    AudioDevice() = delete;

    // Opens the real output. False with a reason when the driver refuses (the game then records only).
    static bool Open(std::string* error = nullptr);
    static void Close();
    static bool IsOpen();
    // The driver SDL chose ("dummy", "pulseaudio", ...), empty when closed.
    static std::string DriverName();

    // Through a cache keyed by resource path; null (with the reason in error, logged once) when the
    // file is missing or broken.
    static std::shared_ptr<const AudioClip> LoadClip(const std::string& path, std::string* error = nullptr);
    static void ClearClips();

    // Starts clip on a free effect channel at volume 0..1; loop repeats until stopped.
    static AudioVoice Play(const std::string& source, const std::shared_ptr<const AudioClip>& clip, float volume,
                           bool loop, const char* kind);
    static void Stop(AudioVoice voice, const std::string& source);
    static bool IsPlaying(AudioVoice voice);
    static void SetVolume(AudioVoice voice, float volume);

    // The one music stream, always looping; a new one replaces the old.
    static AudioVoice PlayMusic(const std::string& source, const std::shared_ptr<const AudioClip>& clip, float volume);

    // The record, oldest first.
    static const std::deque<AudioEvent>& Events();
    static void ClearEvents();
    // Appends each event as a JSON line (empty path closes). False when the file cannot be opened.
    static bool SetLogFile(const std::string& path);
    // Replaces the time source (default: the current engine's game time, else 0).
    static void SetClock(std::function<double()> clock);
};

}  // namespace engine
