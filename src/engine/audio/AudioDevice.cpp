/*
 * Plays sound effects and one music track through SDL_mixer channels, and keeps a record of what
 * started and stopped. Without an open device the same calls still hand out voices, whose end is
 * then reckoned from a clock and the clip's length. A clip comes from the cache or is decoded,
 * then playing it claims a channel and returns an id that later calls look up. All of this shares
 * one static state with no locking of its own, and opening or closing the device drops the cached
 * clips.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSamples.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

constexpr int MUSIC_CHANNEL = 0;  // reserved: effects never take it
constexpr int MIX_RATE = 44100;

struct Voice {
    int Channel = -1;                       // mixer channel while the device is open
    std::shared_ptr<const AudioClip> Clip;  // kept alive while it may sound
    // Matters for voices without a mixer channel, whose end is StartTime plus the clip's length.
    double StartTime = 0.0;
    bool Loop = false;
};

struct State {
    bool Open = false;
    bool SdlAudioStarted = false;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> Clips;
    std::unordered_map<std::string, std::string> Broken;  // path -> reason, reported once
    std::unordered_map<AudioVoice, Voice> Voices;
    // Indexed by mixer channel; 0 marks a channel that no voice owns. Together with Voice::Channel
    // it forms a two-way link that must be updated on both sides.
    std::vector<AudioVoice> ChannelVoice = std::vector<AudioVoice>(AudioDevice::CHANNELS, 0);
    // Starts at 1 because 0 means "no voice". Close does not reset it, so an id from an earlier
    // session cannot match a new voice.
    AudioVoice NextVoice = 1;
    AudioVoice MusicVoice = 0;
    std::deque<AudioEvent> Events;
    std::ofstream LogFile;
    std::function<double()> Clock;
};

State& S() {
    static State state;
    return state;
}

// An installed clock wins over engine time; with neither, time stands at 0.
double Now() {
    if (S().Clock) return S().Clock();
    return Engine::HasCurrent() ? Engine::Current().Time().time : 0.0;
}

std::string JsonEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Writes the event to the log file, if one is open, before moving it into the bounded list. The
// kind is written unescaped, so it must be a word that needs no JSON escaping.
void Record(const std::string& source, const std::string& clip, const char* kind) {
    AudioEvent e{Now(), source, clip, kind};
    if (S().LogFile.is_open()) {
        char t[32];
        std::snprintf(t, sizeof t, "%.4f", e.Time);
        S().LogFile << "{\"t\":" << t << ",\"source\":\"" << JsonEscape(e.Source) << "\",\"clip\":\""
                    << JsonEscape(e.Clip) << "\",\"event\":\"" << e.Kind << "\"}\n";
        // Flushed per event so that lines already recorded are not lost in the buffer if the game
        // dies.
        S().LogFile.flush();
    }
    S().Events.push_back(std::move(e));
    // Drops the oldest event once the list is over its limit; the log file still has it.
    if (S().Events.size() > AudioDevice::MAX_RECORDED) S().Events.pop_front();
}

// A finished channel frees its voice so that IsPlaying turns false without polling every voice.
void ForgetFinishedVoices() {
    if (!S().Open) return;
    for (int ch = 0; ch < AudioDevice::CHANNELS; ++ch) {
        AudioVoice v = S().ChannelVoice[ch];
        if (v && !Mix_Playing(ch)) {
            S().Voices.erase(v);
            S().ChannelVoice[ch] = 0;
        }
    }
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The file behind a resource path: .wav first, then .ogg.
std::string ClipFile(const std::string& path) {
    namespace fs = std::filesystem;
    for (const char* ext : {".wav", ".ogg"}) {
        // Through the one resolver: a clip path with ".." or an absolute one names no sound.
        auto file = Resources::FileOf(path, ext);
        if (file && fs::exists(*file)) return *file;
    }
    return {};
}

std::shared_ptr<const AudioClip> Decode(const std::string& path, std::string* error) {
    const std::string file = ClipFile(path);
    if (file.empty()) {
        *error = Resources::Root() + "/" + path + ".wav: no such sound file (nor .ogg)";
        return nullptr;
    }
    if (S().Open) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            *error = file + ": " + Mix_GetError();
            return nullptr;
        }
        // The mixer converts a chunk to the output format when loading it, so the length must be
        // reckoned in that format. The device may have settled on other values than those
        // requested, hence the query. At 44100 Hz, stereo, 16 bits, a second takes 176400 bytes,
        // so a chunk of 88200 bytes lasts 0.5 s.
        int rate = MIX_RATE, channels = 2;
        Uint16 format = AUDIO_S16SYS;
        Mix_QuerySpec(&rate, &format, &channels);
        const double bytesPerSec = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        const double length = bytesPerSec > 0 ? chunk->alen / bytesPerSec : 0.0;
        return std::make_shared<AudioClip>(path, length, std::make_unique<AudioClip::Samples>(chunk));
    }
    // No device: decode with SDL's own reader so a broken file is still caught and the length known.
    if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) == 0 || ec) {
            *error = file + ": empty sound file";
            return nullptr;
        }
        return std::make_shared<AudioClip>(path, 0.0, nullptr);
    }
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        *error = file + ": " + SDL_GetError();
        return nullptr;
    }
    // Only the byte count is needed from here on. It is measured in the file's own format, unlike
    // the mixer branch above, which uses the output format.
    SDL_FreeWAV(buffer);
    const double bytesPerSec =
        static_cast<double>(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    return std::make_shared<AudioClip>(path, bytesPerSec > 0 ? length / bytesPerSec : 0.0, nullptr);
}

}  // namespace

namespace {

// While the device opens, the sound libraries print diagnostics of their own straight to the error
// stream (ALSA prints eight lines on a machine without a card); the caller reports the outcome in one
// line, so theirs are dropped.
class QuietErrorStream {
public:
    // Points descriptor 2 at /dev/null and keeps a duplicate of the real one. The flush first
    // sends text already buffered to its proper place. If the duplicate cannot be made nothing is
    // redirected, as there would be no way back. The redirection covers the whole process, so the
    // object should live briefly.
    QuietErrorStream() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        _saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietErrorStream() {
#ifndef __EMSCRIPTEN__
        if (_saved < 0) return;
        // Flushed while descriptor 2 is still redirected, so that buffered library output is
        // dropped rather than appearing after the restore.
        std::fflush(stderr);
        ::dup2(_saved, 2);
        ::close(_saved);
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietErrorStream(const QuietErrorStream&) = delete;
    QuietErrorStream& operator=(const QuietErrorStream&) = delete;

private:
    [[maybe_unused]] int _saved = -1;  // unused in the browser, which has no error stream to quiet
};

}  // namespace

// Starts SDL audio, then the mixer on top of it, and undoes the first step if the second fails, so
// a failed call can be repeated. Voices started earlier keep Channel -1 and go on being timed by
// the clock. Paths already marked broken stay so until ClearClips.
bool AudioDevice::Open(std::string* error) {
    if (S().Open) return true;
    const QuietErrorStream quiet;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    S().SdlAudioStarted = true;
    if (Mix_OpenAudio(MIX_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        S().SdlAudioStarted = false;
        return fail(why);
    }
    Mix_AllocateChannels(CHANNELS);
    // Keeps Mix_PlayChannel(-1, ...) in Play from picking the music channel.
    Mix_ReserveChannels(1);  // channel 0 carries the music
    S().Open = true;
    // Clips decoded without a device have no mixer samples; decode them again on first use.
    S().Clips.clear();
    return true;
}

// Halts the channels before releasing the clips they read from, and drops the voices too because
// each holds a reference to its clip. No "stop" events are recorded for sounds cut off this way.
// Recorded events, broken paths and the log file are kept.
void AudioDevice::Close() {
    if (!S().Open) return;
    Mix_HaltChannel(-1);
    S().Voices.clear();
    std::fill(S().ChannelVoice.begin(), S().ChannelVoice.end(), 0);
    S().MusicVoice = 0;
    S().Clips.clear();  // frees the chunks while the mixer still exists
    Mix_CloseAudio();
    if (S().SdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().SdlAudioStarted = false;
    S().Open = false;
}

bool AudioDevice::IsOpen() { return S().Open; }

std::string AudioDevice::DriverName() {
    if (!S().Open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

// Both outcomes are cached: a good clip is shared, and a failed path gives its stored reason again
// without another read or log line. A clip obtained before Open and still held by the caller has
// no mixer samples, so it must be loaded again to be heard.
std::shared_ptr<const AudioClip> AudioDevice::LoadClip(const std::string& path, std::string* error) {
    if (auto it = S().Clips.find(path); it != S().Clips.end()) return it->second;
    if (auto it = S().Broken.find(path); it != S().Broken.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    std::string why;
    auto clip = Decode(path, &why);
    if (!clip) {
        Log::Error("sound " + path + ": " + why);
        S().Broken[path] = why;
        if (error) *error = why;
        return nullptr;
    }
    S().Clips[path] = clip;
    return clip;
}

// Sounding voices hold their own references and play on. Forgetting the broken paths lets a
// repaired file be tried again.
void AudioDevice::ClearClips() {
    S().Clips.clear();
    S().Broken.clear();
}

// Returns 0 and records nothing when the sound does not start. With a device, the mixer picks any
// free unreserved channel; without one, the voice exists only in the tables.
AudioVoice AudioDevice::Play(const std::string& source, const std::shared_ptr<const AudioClip>& clip, float volume,
                             bool loop, const char* kind) {
    if (!clip || volume <= 0.0f) return 0;
    // Must come before a channel is taken: if the mixer reused a finished one first, its
    // ChannelVoice entry would be overwritten and the old voice would stay in Voices.
    ForgetFinishedVoices();
    Voice voice{-1, clip, Now(), loop};
    if (S().Open) {
        AudioClip::Samples* samples = clip->MixerSamples();
        if (!samples) return 0;
        // The last argument counts repeats after the first pass: -1 loops without end, 0 plays
        // once.
        const int ch = Mix_PlayChannel(-1, samples->Chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= CHANNELS) return 0;  // every channel busy: the quietest choice is to skip
        // Volume belongs to the channel and outlasts a sound, so it is set for each new one.
        Mix_Volume(ch, MixVolume(volume));
        voice.Channel = ch;
    }
    const AudioVoice id = S().NextVoice++;
    if (voice.Channel >= 0) S().ChannelVoice[voice.Channel] = id;
    S().Voices[id] = std::move(voice);
    Record(source, clip->Path(), kind);
    return id;
}

void AudioDevice::Stop(AudioVoice id, const std::string& source) {
    auto it = S().Voices.find(id);
    if (it == S().Voices.end()) return;
    // Asked before the halt, after which the answer would be false for a voice on a channel. A
    // sound that had already ended is thus removed without a "stop" event.
    const bool sounding = IsPlaying(id);
    if (it->second.Channel >= 0 && S().Open) {
        Mix_HaltChannel(it->second.Channel);
        S().ChannelVoice[it->second.Channel] = 0;
    }
    if (sounding) Record(source, it->second.Clip->Path(), "stop");
    if (S().MusicVoice == id) S().MusicVoice = 0;
    S().Voices.erase(it);
}

// On a channel, the mixer must be playing and the channel must still belong to this id. Otherwise
// the clock decides: a 0.5 s clip started at 10.0 plays until just before 10.5, and a looping one
// until it is stopped.
bool AudioDevice::IsPlaying(AudioVoice id) {
    auto it = S().Voices.find(id);
    if (it == S().Voices.end()) return false;
    const Voice& v = it->second;
    if (S().Open && v.Channel >= 0) return Mix_Playing(v.Channel) != 0 && S().ChannelVoice[v.Channel] == id;
    return v.Loop || Now() < v.StartTime + v.Clip->LengthSec();
}

// Does nothing for a voice without a channel. Unlike in Play, a volume of 0 does not end the
// voice; it runs on silently.
void AudioDevice::SetVolume(AudioVoice id, float volume) {
    auto it = S().Voices.find(id);
    if (it == S().Voices.end() || !S().Open || it->second.Channel < 0) return;
    Mix_Volume(it->second.Channel, MixVolume(volume));
}

// The old track stops before the new one is checked, so a null clip or a volume of 0 simply ends
// the music. Passing the current track again restarts it from the beginning.
AudioVoice AudioDevice::PlayMusic(const std::string& source, const std::shared_ptr<const AudioClip>& clip,
                                  float volume) {
    if (S().MusicVoice) Stop(S().MusicVoice, source);
    if (!clip || volume <= 0.0f) return 0;
    Voice voice{-1, clip, Now(), true};
    if (S().Open) {
        AudioClip::Samples* samples = clip->MixerSamples();
        if (!samples) return 0;
        if (Mix_PlayChannel(MUSIC_CHANNEL, samples->Chunk, -1) < 0) return 0;
        Mix_Volume(MUSIC_CHANNEL, MixVolume(volume));
        voice.Channel = MUSIC_CHANNEL;
    }
    const AudioVoice id = S().NextVoice++;
    if (voice.Channel >= 0) S().ChannelVoice[voice.Channel] = id;
    S().Voices[id] = std::move(voice);
    S().MusicVoice = id;
    Record(source, clip->Path(), "music");
    return id;
}

// Refers to the live list, which later plays, stops and ClearEvents change.
const std::deque<AudioEvent>& AudioDevice::Events() { return S().Events; }

void AudioDevice::ClearEvents() { S().Events.clear(); }

// Closes the current log first, so an empty path just turns logging off and counts as success. An
// existing file is appended to, not replaced.
bool AudioDevice::SetLogFile(const std::string& path) {
    if (S().LogFile.is_open()) S().LogFile.close();
    if (path.empty()) return true;
    S().LogFile.open(path, std::ios::app);
    return S().LogFile.is_open();
}

// An empty function returns to engine time. Voices without a channel compare their stored start
// with the clock in force when asked, so changing it while they play shifts their end.
void AudioDevice::SetClock(std::function<double()> clock) { S().Clock = std::move(clock); }

}  // namespace engine
