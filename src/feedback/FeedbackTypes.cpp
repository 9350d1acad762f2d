/*
 * Makes the feedback records and components known to the engine's type registry in one call. Audio
 * types go first, then the plain records with their field tables, then the components, each
 * through its own RegisterType. A static flag turns repeated calls into no-ops.
 */
#include "feedback/FeedbackTypes.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "feedback/AttackSoundsHandler.h"
#include "feedback/AudioClipNames.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceController.h"
#include "feedback/EffectLifetime.h"
#include "feedback/Explosion.h"
#include "feedback/GraphicsManager.h"
#include "feedback/ParticleController.h"
#include "feedback/SlomoAds.h"
#include "feedback/SoundCue.h"

namespace engine {

// Pairs each force mode with its text name. It stands ahead of RegisterFeedbackTypes because a
// specialisation must be declared before the first use that would instantiate it.
template <>
struct EnumNames<ForceMode> {
    static const std::vector<std::pair<std::string, ForceMode>>& Values() {
        static const std::vector<std::pair<std::string, ForceMode>> v = {{"Force", ForceMode::Force},
                                                                         {"Impulse", ForceMode::Impulse},
                                                                         {"Acceleration", ForceMode::Acceleration},
                                                                         {"VelocityChange", ForceMode::VelocityChange}};
        return v;
    }
};

}  // namespace engine

namespace Quorlin::Casual::SDK {

void RegisterFeedbackTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call during registration would also return at once.
    done = true;
    engine::RegisterAudioTypes();
    using engine::Field;
    // Each text name is tied to its member by hand, so renaming a member in C++ leaves the
    // registered name as it was.
    engine::StructFields<AudioConfig>::Define("AudioConfig", Field("AudioClipsTypes", &AudioConfig::AudioClipsTypes),
                                              Field("AudioClips", &AudioConfig::AudioClips));
    engine::StructFields<ParticleConfig>::Define(
        "ParticleConfig", Field("CoinsParticleTemplate", &ParticleConfig::CoinsParticleTemplate),
        Field("KeysTemplate", &ParticleConfig::KeysTemplate),
        Field("SkinUnlockedTemplate", &ParticleConfig::SkinUnlockedTemplate),
        Field("SimpleCollectibleScore", &ParticleConfig::SimpleCollectibleScore));
    // ForceMode is an enum field, which is what the name table above serves; the others are plain
    // numbers and a flag.
    engine::StructFields<Explosion>::Define(
        "Explosion", Field("ForceExpl", &Explosion::ForceExpl), Field("ForceMode", &Explosion::ForceMode),
        Field("Radius", &Explosion::Radius), Field("UpwardModifier", &Explosion::UpwardModifier),
        Field("OverrideMassForRB", &Explosion::OverrideMassForRB), Field("MassForRB", &Explosion::MassForRB));

    // A new feedback component needs its own line here, since nothing else in this function would
    // register it.
    AudioManager::RegisterType();
    AudioSourceController::RegisterType();
    ParticleController::RegisterType();
    EffectLifetime::RegisterType();
    SlomoAds::RegisterType();
    GraphicsManager::RegisterType();
    SoundCue::RegisterType();
    AttackSoundsHandler::RegisterType();
}

}  // namespace Quorlin::Casual::SDK
