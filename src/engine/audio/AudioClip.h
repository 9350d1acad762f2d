#pragma once
// A decoded sound: the samples the mixer plays, its resource path and its length. Clips are loaded from
// content by resource path without extension ("sounds/tap" reads <root>/sounds/tap.wav, else .ogg).
// Loading decodes the file in both modes, so a broken clip is found by a headless run as well as by
// a player; only the mixer-side copy needs an open device.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    struct Samples;  // mixer data, present when a device was open at load time

    AudioClip(std::string path, double lengthSec, std::unique_ptr<Samples> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return _path; }
    double LengthSec() const { return _lengthSec; }
    Samples* MixerSamples() const { return _samples.get(); }

private:
    std::string _path;
    double _lengthSec = 0.0;
    std::unique_ptr<Samples> _samples;
};

}  // namespace engine
