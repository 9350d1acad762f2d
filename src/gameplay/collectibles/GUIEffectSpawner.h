#pragma once
// The three gameplay banners of the interface. Zone cleaned: its canvas group fades in, stays 2 s and
// fades out (a new request restarts it). Size up and super power: the banner scales from zero to 1 and
// back over 0.8 s and rests at scale zero; a size-up request while one plays is dropped, a super-power
// request cuts a playing size-up (or super-power) banner short. Banner texts are taken from the
// localization table where it has the keys; otherwise the authored texts stay.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class GUIEffectSpawner : public AppSDK::Core::GenericMBSingletone<GUIEffectSpawner> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float ZONE_FADE_SEC = 0.2f;
    static constexpr float ZONE_HOLD_SEC = 2.0f;
    static constexpr float POP_SEC = 0.4f;  // one way of a scale banner; it plays out and back

    engine::Ref<engine::CanvasGroup> ZoneCleaned;
    engine::Ref<engine::GameObject> RectSizeUp;
    engine::Ref<engine::GameObject> RectSuperPower;
    // Localization keys of the banners' texts (the first text label below each banner).
    std::string ZoneCleanedKey = "zone_cleaned";
    std::string SizeUpKey = "size_up";
    std::string SuperPowerKey = "super_power";

    void OnStart() override;

    void PlayZoneCleaned();
    void PlaySizeUp();
    void PlaySuperPower();

    bool SizeUpPlaying() const { return _sizeUpLaunched; }
    bool SuperPowerPlaying() const { return _superPowerSequence.IsActive(); }
    bool ZoneCleanedPlaying() const { return _zoneCleanedSequence.IsActive(); }

private:
    void ApplyTexts();
    void ResetScale(const engine::Ref<engine::GameObject>& banner);
    engine::TweenHandle Pop(const engine::Ref<engine::GameObject>& banner);

    engine::SequenceHandle _zoneCleanedSequence;
    engine::TweenHandle _superPowerSequence;
    engine::TweenHandle _sizeUpSequence;
    bool _sizeUpLaunched = false;
};

}  // namespace Quorlin::Dunmarrow
