/*
 * Swaps skin models under two root objects, one for the playable character and one for the
 * preview, and answers questions about the catalogue. A change looks the id up, marks the old
 * model for destruction, instantiates the template, paints the stored colour, and then informs
 * GameManager and the customize window. Replaced models stay among the children until the end of
 * the frame, so the code that walks those children skips the ones already marked. The game
 * manager, the catalogue and the window may each be absent, and the methods check for that before
 * using them.
 */
#include "skins/SkinsController.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "flow/GameManager.h"
#include "frame/LevelSetupServices.h"
#include "frame/RunningGame.h"
#include "frame/SdkLogger.h"
#include "gameplay/fighter/PlayerController.h"
#include "skins/CustomizeWindowView.h"
#include "skins/SkinAppearance.h"
#include "skins/SkinsPresetField.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::SdkLogger;

namespace {
// Paints colour `color` on every live skin model directly below root (a replaced one, marked for
// destruction at the end of the frame, is left as it is).
void PaintChildren(engine::GameObject* root, int color) {
    if (!root) return;
    for (engine::GameObject* child : root->transform().Children()) {
        if (child->IsDestroyRequested()) continue;
        if (auto* look = child->GetComponent<SkinAppearance>()) look->SetColor(color);
    }
}

void DestroyChildren(engine::GameObject& parent, bool markReplaced) {
    // Copy first: the children list is the parent's and must not be walked while it is changed.
    std::vector<engine::GameObject*> children = parent.transform().Children();
    for (engine::GameObject* child : children) {
        // A model replaced earlier in the same frame is still listed here; skipping it keeps the
        // suffix from being added twice.
        if (child->IsDestroyRequested()) continue;
        if (markReplaced) child->SetName(child->name() + SkinsController::DELETE_SUFFIX);
        engine::GameObject::Destroy(child);
    }
}
}  // namespace

void SkinsController::OnAwake() {
    // Only the controller that holds the singleton slot installs itself as the game flow's skins
    // view; a duplicate does not.
    if (Instance() == this) Install(Life());
    // The function captures nothing and looks the controller up at each call, so it keeps no
    // pointer to a controller that a scene reload has destroyed.
    Casual::SDK::RunningGame::GarageRoot = []() -> engine::GameObject* {
        SkinsController* skins = SkinsController::Instance();
        return skins ? skins->GetGarageRoot() : nullptr;
    };
}

void SkinsController::OnStart() {
    // The level set-up places copies of the secondary skin; the catalogue is what knows its template.
    // The entry asks whichever controller is live, so a reloaded scene's controller serves it too.
    Casual::SDK::LevelSetupServices::SecondarySkinTemplate = []() -> std::shared_ptr<const engine::Template> {
        SkinsController* skins = SkinsController::Instance();
        return skins ? skins->GetPlayerSkinTemplate(true) : nullptr;
    };
    BindCustomizeWindow();
}

void SkinsController::BindCustomizeWindow() {
    // Without a running engine there is no scene to search, and the reference stays as it was.
    if (!engine::Engine::HasCurrent()) return;
    CustomizeUiController = engine::Engine::Current().FindObjectOfType<CustomizeWindowView>(true);
    if (CustomizeUiController) CustomizeUiController->InitializeFromPreset(SkinsPreset);
}

std::optional<Skin> SkinsController::Find(int skinIndex) const {
    if (!SkinsPreset) return std::nullopt;
    return SkinsPreset->GetSkinById(skinIndex);
}

void SkinsController::ChangeSkin(int skinIndex, bool needShowPreview) {
    std::optional<Skin> skin = Find(skinIndex);
    if (!skin) {
        SdkLogger::Info("Skin " + std::to_string(skinIndex) + " does not exist");
        return;
    }
    // The lookup comes first so that an unknown id returns with the present character untouched.
    if (PlayerRootObj) DestroyChildren(*PlayerRootObj, true);
    if (!skin->SkinTemplate) {
        SdkLogger::Info("SkinTemplate for " + std::to_string(skinIndex) + " skin does not exist. Instantiation failed");
        return;
    }
    // Without a player root the character is instantiated with no parent, and the colour step
    // below then has nothing to paint.
    engine::GameObject* character =
        engine::Instantiate(skin->SkinTemplate, PlayerRootObj ? &PlayerRootObj->transform() : nullptr);
    PlayerController* controller = character ? character->GetComponent<PlayerController>() : nullptr;
    // The old character is still a child here, but its destroy mark makes PaintChildren pass over
    // it. The id is passed in because GameManager still names the previous skin as current until
    // the switch below.
    WearStoredColor(PlayerRootObj.Get(), skinIndex);
    if (needShowPreview) PreparePreview(skinIndex);
    if (GameManager* gm = GameManager::Instance()) gm->SwitchCurrentSkin(skinIndex, controller);
    // The window may not have existed at start, so one more search is made. If that fails too, the
    // swap still stands and only the button refresh is left out.
    if (!CustomizeUiController) {
        SdkLogger::Warning("CustomizeUiController is null. Reinitialize");
        BindCustomizeWindow();
    }
    if (CustomizeUiController) CustomizeUiController->UpdateAllButtons();
}

void SkinsController::PreparePreview(int skinIndex) {
    std::optional<Skin> skin = Find(skinIndex);
    if (!skin) {
        SdkLogger::Info("Skin " + std::to_string(skinIndex) + " does not exist");
        return;
    }
    // Reached only for a catalogued id, so an unknown one leaves the previous model on show. An
    // entry without a preview template empties the corner, yet its cell is still selected below.
    RemovePreviewObj();
    if (skin->SkinPreviewTemplate && PreviewRootObj) {
        engine::Instantiate(skin->SkinPreviewTemplate, &PreviewRootObj->transform());
        WearStoredColor(PreviewRootObj.Get(), skinIndex);
    }
    if (CustomizeUiController) CustomizeUiController->SelectSkin(skinIndex);
}

void SkinsController::RemovePreviewObj() {
    if (PreviewRootObj) DestroyChildren(*PreviewRootObj, false);
}

void SkinsController::ShowHidePreviewCamera(bool show) {
    if (PreviewCameraObj) PreviewCameraObj->SetActive(show);
}

engine::GameObject* SkinsController::GetGarageRoot() const {
    if (!PreviewRootObj) return nullptr;
    // The garage is not a field of its own: it is whatever object the preview root hangs from, and
    // there is none when the preview root has no parent.
    engine::Transform* parent = PreviewRootObj->transform().Parent();
    return parent ? &parent->gameObject() : nullptr;
}

std::string SkinsController::GetIconForSkin(int skinIndex) const {
    std::optional<Skin> skin = Find(skinIndex);
    return skin ? skin->IconUnlocked : std::string();
}

engine::TemplateRef SkinsController::GetPlayerSkinTemplate(bool getSecondarySkin) const {
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the default ids stand in, so the template can still be looked up in
    // the catalogue.
    int id = gm ? (getSecondarySkin ? gm->SecondarySkin : gm->CurrentSkin)
                : (getSecondarySkin ? GameManager::DEFAULT_SECONDARY_SKIN : GameManager::DEFAULT_SKIN);
    std::optional<Skin> skin = Find(id);
    if (!skin) {
        SdkLogger::Info("Skin " + std::to_string(id) + " does not exist");
        return nullptr;
    }
    return skin->SkinTemplate;
}

// Returns copies of the entries, so callers may keep or change the list without touching the
// shared catalogue.
std::vector<Skin> SkinsController::GetSkins(SkinUniqueness uniqueness) const {
    std::vector<Skin> out;
    if (!SkinsPreset) return out;
    for (const Skin& s : SkinsPreset->Skins)
        if (s.Uniqueness == uniqueness) out.push_back(s);
    return out;
}

std::vector<int> SkinsController::GetSkinIndices(SkinUniqueness uniqueness) const {
    std::vector<int> out;
    for (const Skin& s : GetSkins(uniqueness)) out.push_back(s.Index);
    return out;
}

int SkinsController::GetRandomSkinForAccumulation() const {
    GameManager* gm = GameManager::Instance();
    std::vector<int> locked;
    // Without a GameManager no skin can be shown to be unlocked, so every accumulation skin counts
    // as locked.
    for (const Skin& s : GetSkins(SkinUniqueness::Accumulation))
        if (!(gm && gm->IsSkinUnlocked(s.Index))) locked.push_back(s.Index);
    if (locked.empty()) return -1;
    // The list's size is passed as the upper end, so the draw relies on Range leaving that end
    // out; the empty list has already returned -1.
    return locked[engine::Random::Range(0, static_cast<int>(locked.size()))];
}

// The choice itself is made by the customize window, which is searched for again if it is not
// bound yet. Callers get none both when no window is found and when it has no skin to offer.
std::optional<int> SkinsController::RequestRandomSkinIndexForChest() {
    if (!CustomizeUiController) BindCustomizeWindow();
    std::optional<int> id;
    if (CustomizeUiController) id = CustomizeUiController->GenerateRandomSkinIndexForChest();
    if (!id) {
        SdkLogger::Info("Skin for reward non available");
        return std::nullopt;
    }
    SdkLogger::Info("Skin for reward is available. Use id " + std::to_string(*id));
    return id;
}

void SkinsController::WearStoredColor(engine::GameObject* root, int skinIndex) {
    GameManager* gm = GameManager::Instance();
    int color = gm ? gm->GetSkinState(skinIndex).CurrentColor : 1;
    // Falls back for this painting only and leaves the stored state alone: with colour 3 stored
    // but not unlocked, the model wears colour 1. The null test must come first because the second
    // test uses gm.
    if (!gm || !gm->IsColorUnlocked(skinIndex, color)) color = 1;
    PaintChildren(root, color);
}

// Refuses a locked colour before anything is stored or painted, so the saved choice and the models
// stay as they were.
void SkinsController::ChangeColor(int skinIndex, int color, bool needChangePreview) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->IsColorUnlocked(skinIndex, color)) {
        SdkLogger::Info("Color " + std::to_string(color) + " of skin " + std::to_string(skinIndex) +
                        " is not unlocked");
        return;
    }
    gm->SwitchColor(skinIndex, color);
    // For a skin that is not being played the colour is only stored here; WearStoredColor applies
    // it when ChangeSkin next brings that skin in.
    if (skinIndex == gm->CurrentSkin) PaintChildren(PlayerRootObj.Get(), color);
    // Paints whatever model stands in the preview without comparing its id, so callers set the
    // flag when skinIndex is the skin on show there.
    if (needChangePreview) PaintChildren(PreviewRootObj.Get(), color);
}

std::optional<std::array<engine::Color, 3>> SkinsController::CurrentSkinSwatches() const {
    if (!PlayerRootObj) return std::nullopt;
    for (engine::GameObject* child : PlayerRootObj->transform().Children()) {
        // During the frame of a swap both characters are children; skipping the marked one makes
        // the new skin supply the swatches.
        if (child->IsDestroyRequested()) continue;
        if (auto* look = child->GetComponent<SkinAppearance>())
            return std::array<engine::Color, 3>{look->SwatchColor(1), look->SwatchColor(2), look->SwatchColor(3)};
    }
    return std::nullopt;
}

std::pair<bool, AppSDK::Services::SkinInfo> SkinsController::GetSkinInfo(int skinIndex) const {
    // A missing catalogue gives the same answer as an unknown id: false with an empty record.
    if (!SkinsPreset) return {false, {}};
    return SkinsPreset->GetSkinInfo(skinIndex);
}

void SkinsController::RegisterType() {
    // Scene content refers to these members by the quoted strings, so renaming one here also means
    // changing the content that uses it.
    engine::Register<SkinsController>("SkinsController")
        .Field("PlayerRootObj", &SkinsController::PlayerRootObj)
        .Field("PreviewRootObj", &SkinsController::PreviewRootObj)
        .Field("PreviewCameraObj", &SkinsController::PreviewCameraObj)
        .Field("SkinsPreset", &SkinsController::SkinsPreset)
        .Method("ChangeSkin", &SkinsController::ChangeSkin)
        .Method("PreparePreview", &SkinsController::PreparePreview)
        .Method("RemovePreviewObj", &SkinsController::RemovePreviewObj)
        .Method("ShowHidePreviewCamera", &SkinsController::ShowHidePreviewCamera)
        .Method("ChangeColor", &SkinsController::ChangeColor);
}

}  // namespace Quorlin::Casual::SDK
