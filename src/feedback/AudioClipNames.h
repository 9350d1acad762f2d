#pragma once
// The sound types by name for templates ("Sound": "Tap"), seen by every registration with a sound field.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Fields.h"
#include "feedback/AudioConfig.h"

namespace engine {

template <>
struct EnumNames<Quorlin::Casual::SDK::AudioClipsEnum> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::AudioClipsEnum>>& Values() {
        using E = Quorlin::Casual::SDK::AudioClipsEnum;
        static const std::vector<std::pair<std::string, E>> v = [] {
            std::vector<std::pair<std::string, E>> out;
            for (int i = 0; i <= static_cast<int>(Quorlin::Casual::SDK::LAST_AUDIO_CLIP_TYPE); ++i)
                out.emplace_back(Quorlin::Casual::SDK::AudioClipsName(static_cast<E>(i)), static_cast<E>(i));
            return out;
        }();
        return v;
    }
};

}  // namespace engine
