#include "feedback/FeedbackTypes.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "feedback/AttackSoundsHandler.h"
#include "feedback/AudioManager.h"
#include "feedback/AudioSourceController.h"
#include "feedback/EffectLifetime.h"
#include "feedback/Explosion.h"
#include "feedback/GraphicsManager.h"
#include "feedback/ParticleController.h"
#include "feedback/SlomoAds.h"
#include "feedback/SoundCue.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"

namespace engine {

template <>
struct EnumNames<Quorlin::Casual::SDK::AudioClipsEnum> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::AudioClipsEnum>>& Values() {
        using E = Quorlin::Casual::SDK::AudioClipsEnum;
        static const std::vector<std::pair<std::string, E>> v = [] {
            std::vector<std::pair<std::string, E>> out;
            for (int i = 0; i <= static_cast<int>(E::Lose); ++i)
                out.emplace_back(Quorlin::Casual::SDK::AudioClipsName(static_cast<E>(i)), static_cast<E>(i));
            return out;
        }();
        return v;
    }
};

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
    done = true;
    engine::RegisterAudioTypes();
    using engine::Field;
    engine::StructFields<AudioConfig>::Define("AudioConfig", Field("AudioClipsTypes", &AudioConfig::AudioClipsTypes),
                                              Field("AudioClips", &AudioConfig::AudioClips));
    engine::StructFields<ParticleConfig>::Define(
        "ParticleConfig", Field("CoinsParticleTemplate", &ParticleConfig::CoinsParticleTemplate),
        Field("KeysTemplate", &ParticleConfig::KeysTemplate),
        Field("SkinUnlockedTemplate", &ParticleConfig::SkinUnlockedTemplate),
        Field("SimpleCollectibleScore", &ParticleConfig::SimpleCollectibleScore));
    engine::StructFields<Explosion>::Define(
        "Explosion", Field("ForceExpl", &Explosion::ForceExpl), Field("ForceMode", &Explosion::ForceMode),
        Field("Radius", &Explosion::Radius), Field("UpwardModifier", &Explosion::UpwardModifier),
        Field("OverrideMassForRB", &Explosion::OverrideMassForRB), Field("MassForRB", &Explosion::MassForRB));

    using A = AudioManager;
    engine::Register<A>("AudioManager")
        .Base<engine::Component>()
        .Field("MusicSource", &A::MusicSource)
        .Field("EffectsSource", &A::EffectsSource)
        .Field("_audioConfig", &A::_audioConfig)
        .Method("InitializeAudio", &A::InitializeAudio)
        .Method("MuteMusic", &A::MuteMusic)
        .Method("MuteSounds", &A::MuteSounds);
    engine::Register<AudioSourceController>("AudioSourceController").Base<engine::Component>();
    engine::Register<ParticleController>("ParticleController")
        .Base<engine::Component>()
        .Field("_particleConfig", &ParticleController::_particleConfig)
        .Method("PlayCoinsCollectedOnPlayer", &ParticleController::PlayCoinsCollectedOnPlayer)
        .Method("PlayKeysCollectedOnPlayer", &ParticleController::PlayKeysCollectedOnPlayer)
        .Method("PlaySkinUnlocked", &ParticleController::PlaySkinUnlocked);
    engine::Register<EffectLifetime>("EffectLifetime").Base<engine::Component>().Field("MaxLifetime", &EffectLifetime::MaxLifetime);
    engine::Register<SlomoAds>("SlomoAds").Base<engine::Component>().Field("Slomo", &SlomoAds::Slomo);
    engine::Register<GraphicsManager>("GraphicsManager")
        .Base<engine::Component>()
        .Field("MainCamera", &GraphicsManager::MainCamera)
        .Field("DirectionalLight", &GraphicsManager::DirectionalLight);
    engine::Register<SoundCue>("SoundCue").Base<engine::Component>().Field("Sound", &SoundCue::Sound).Method("Play", &SoundCue::Play);
    using H = AttackSoundsHandler;
    engine::Register<H>("AttackSoundsHandler")
        .Base<engine::Component>()
        .Field("StartSound", &H::StartSound)
        .Field("EffectSound", &H::EffectSound)
        .Method("AttackStart_AnimEvent", &H::AttackStart_AnimEvent)
        .Method("AttackEffectRun_AnimEvent", &H::AttackEffectRun_AnimEvent);
}

}  // namespace Quorlin::Casual::SDK
