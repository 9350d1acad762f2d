/*
 * Plays three interface banners, each through its own handle, which serves to cut it short.
 * OnStart sets the two scale banners to zero and fills in the texts. Pop gives only the target
 * scale, so the play methods rely on a banner being put back to zero after a finished or killed
 * run. The size-up banner also has a flag, set at launch and cleared on completion or when the
 * super-power banner takes over.
 */
#include "gameplay/collectibles/GUIEffectSpawner.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/TweenTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "frame/QuorlinLocalization.h"

namespace Quorlin::Dunmarrow {

using Casual::SDK::QuorlinLocalization;

namespace {
void Localize(engine::GameObject* banner, const std::string& key) {
    if (!banner || key.empty()) return;
    auto* text = banner->GetComponentInChildren<engine::UiText>(true);
    if (!text) return;
    if (std::optional<std::string> localized = QuorlinLocalization::GetLocalizationText(key)) text->SetText(*localized);
}
}  // namespace

void GUIEffectSpawner::OnStart() {
    ResetScale(RectSizeUp);
    ResetScale(RectSuperPower);
    ApplyTexts();
    // The texts are applied once directly, for a table that is already loaded, and again on each
    // load event, so a table that arrives later still reaches the labels.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) { ApplyTexts(); });
}

void GUIEffectSpawner::ApplyTexts() {
    Localize(ZoneCleaned ? &ZoneCleaned->gameObject() : nullptr, ZoneCleanedKey);
    Localize(RectSizeUp.Get(), SizeUpKey);
    Localize(RectSuperPower.Get(), SuperPowerKey);
}

void GUIEffectSpawner::PlayZoneCleaned() {
    engine::Log::Info("Zone cleaned banner");
    _zoneCleanedSequence.Kill();
    if (!ZoneCleaned) return;
    engine::Ref<engine::CanvasGroup> group = ZoneCleaned;
    auto get = [group] { return group ? group->Alpha : 0.0f; };
    auto set = [group](float a) {
        if (group) group->Alpha = a;
    };
    // The steps run one after another: 0.2 s in, 2 s held and 0.2 s out, 2.4 s in all.
    _zoneCleanedSequence = engine::Tween::Sequence(group);
    _zoneCleanedSequence.Append(engine::Tween::Fade(get, set, 1.0f, ZONE_FADE_SEC, group))
        .AppendInterval(ZONE_HOLD_SEC)
        .Append(engine::Tween::Fade(get, set, 0.0f, ZONE_FADE_SEC, group));
}

void GUIEffectSpawner::PlaySizeUp() {
    if (_sizeUpLaunched || !RectSizeUp) return;
    _sizeUpLaunched = true;
    engine::LifeWatch self(Life());
    _sizeUpSequence = Pop(RectSizeUp).OnComplete([this, self] {
        // The callback uses this object's members, so it first checks that the object still exists
        // when the tween ends.
        if (!self.Alive()) return;
        ResetScale(RectSizeUp);
        _sizeUpLaunched = false;
    });
}

void GUIEffectSpawner::PlaySuperPower() {
    if (_superPowerSequence.IsActive()) {
        _superPowerSequence.Kill();
        ResetScale(RectSuperPower);
    }
    // The completion callback is not relied on after a kill, so the scale and the flag are put
    // back by hand. With the flag left set, PlaySizeUp would refuse every later request.
    if (_sizeUpLaunched) {
        _sizeUpSequence.Kill();
        ResetScale(RectSizeUp);
        _sizeUpLaunched = false;
    }
    if (!RectSuperPower) return;
    engine::LifeWatch self(Life());
    _superPowerSequence = Pop(RectSuperPower).OnComplete([this, self] {
        if (self.Alive()) ResetScale(RectSuperPower);
    });
}

// The first of the two loops scales up to 1 and the second returns to the starting scale. The
// banner must be set, since it is dereferenced unchecked; both callers test it first.
engine::TweenHandle GUIEffectSpawner::Pop(const engine::Ref<engine::GameObject>& banner) {
    return engine::TweenTransform::Scale(banner->transform(), engine::Vec3(1.0f), POP_SEC)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void GUIEffectSpawner::ResetScale(const engine::Ref<engine::GameObject>& banner) {
    if (banner) banner->transform().SetLocalScale(engine::Vec3(0.0f));
}

void GUIEffectSpawner::RegisterType() {
    engine::Register<GUIEffectSpawner>("GUIEffectSpawner")
        .Field("ZoneCleaned", &GUIEffectSpawner::ZoneCleaned)
        .Field("RectSizeUp", &GUIEffectSpawner::RectSizeUp)
        .Field("RectSuperPower", &GUIEffectSpawner::RectSuperPower)
        .Field("ZoneCleanedKey", &GUIEffectSpawner::ZoneCleanedKey)
        .Field("SizeUpKey", &GUIEffectSpawner::SizeUpKey)
        .Field("SuperPowerKey", &GUIEffectSpawner::SuperPowerKey)
        .Method("PlayZoneCleaned", &GUIEffectSpawner::PlayZoneCleaned)
        .Method("PlaySizeUp", &GUIEffectSpawner::PlaySizeUp)
        .Method("PlaySuperPower", &GUIEffectSpawner::PlaySuperPower);
}

}  // namespace Quorlin::Dunmarrow
