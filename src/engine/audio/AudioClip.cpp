/*
 * Defines AudioClip's constructor and destructor where Samples is a complete type, as unique_ptr
 * needs to delete it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSamples.h"

namespace engine {

AudioClip::AudioClip(std::string path, double lengthSec, std::unique_ptr<Samples> samples)
    : _path(std::move(path)), _lengthSec(lengthSec), _samples(std::move(samples)) {}

AudioClip::~AudioClip() = default;

}  // namespace engine
