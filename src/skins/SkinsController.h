#pragma once
// The skin catalogue's scene driver: swaps the playable character when the current skin changes, shows
// a skin's display model in the customize window's preview corner, and answers the reward mechanics'
// catalogue questions (skins of a kind, a locked skin to give away, icons, analytics records).
// Ownership of skins is GameManager's; this reads it through IsSkinUnlocked / CurrentSkin / SecondarySkin.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "flow/SkinsView.h"
#include "frame/GenericMBSingletone.h"
#include "skins/SkinsConfigurationPreset.h"

namespace Quorlin::Casual::SDK {

class CustomizeWindowView;

class SkinsController : public AppSDK::Core::GenericMBSingletone<SkinsController>, public SkinsView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string DELETE_SUFFIX = "_DELETE";  // marks replaced characters until the flush

    engine::Ref<engine::GameObject> PlayerRootObj;     // parent of the playable character
    engine::Ref<engine::GameObject> PreviewRootObj;    // parent of the preview model; its parent is the garage
    engine::Ref<engine::GameObject> PreviewCameraObj;  // renders the preview corner
    std::shared_ptr<const SkinsConfigurationPreset> SkinsPreset;          // the catalogue
    engine::Ref<Casual::SDK::CustomizeWindowView> CustomizeUiController;  // also found at start

    // Tells the particles, below the catalogue, where the garage stands (RunningGame::GarageRoot), and
    // the game flow which catalogue to ask (the scene's one; a duplicate is destroyed).
    void OnAwake() override;
    void OnStart() override;

    // Makes skinIndex current: replaces the character under PlayerRootObj by the skin's template and
    // reports the new controller to GameManager. Ownership is the caller's concern.
    void ChangeSkin(int skinIndex, bool needShowPreview) override;
    void PreparePreview(int skinIndex);
    void RemovePreviewObj();
    void ShowHidePreviewCamera(bool show);
    engine::GameObject* GetGarageRoot() const;
    // The entry's unlocked icon; empty for ids outside the catalogue.
    std::string GetIconForSkin(int skinIndex) const;
    // The character template of the secondary (true) or current (false) skin; none when not catalogued.
    engine::TemplateRef GetPlayerSkinTemplate(bool getSecondarySkin) const;
    // Entries of that uniqueness in catalogue order (empty without a catalogue).
    std::vector<Skin> GetSkins(SkinUniqueness uniqueness) const;
    std::vector<int> GetSkinIndices(SkinUniqueness uniqueness) const override;
    // A locked accumulation skin drawn uniformly, or -1.
    int GetRandomSkinForAccumulation() const;
    // A locked prize-machine skin offered by the customize window's cells, or none.
    std::optional<int> RequestRandomSkinIndexForChest();
    // Wears an unlocked colour (1 to 3) of an owned skin: stored as the skin's current colour, painted on
    // the playing fighter when it is that skin and, with needChangePreview, on the preview model.
    void ChangeColor(int skinIndex, int color, bool needChangePreview);
    // The three colour swatches of the playing fighter's skin, or none before it exists.
    std::optional<std::array<engine::Color, 3>> CurrentSkinSwatches() const;
    std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const override;

private:
    std::optional<Skin> Find(int skinIndex) const;
    // Paints the stored current colour of skinIndex (colour 1 when that is not unlocked) on the skin
    // models below root.
    static void WearStoredColor(engine::GameObject* root, int skinIndex);
    void BindCustomizeWindow();
};

}  // namespace Quorlin::Casual::SDK
