#pragma once
// The customize window's controller, as far as the skin catalogue drives it: it takes the catalogue's
// cells, refreshes them when the current skin changes and draws the prize machine's locked skin.
// Until the window's own cells exist every catalogue entry counts as one cell.
#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

struct SkinsConfigurationPreset;

class CustomizeWindowController : public engine::Component {
public:
    int CurrentSelectedSkin = 10;  // the skin the preview shows

    // Every cell takes its icons and uniqueness from the catalogue.
    void InitializeFromPreset(std::shared_ptr<const SkinsConfigurationPreset> preset);
    // Every cell shows the current selection.
    void UpdateAllButtons();
    // A uniformly drawn skin id among the cells of prize-machine skins that are still locked; none
    // when there is no such cell.
    std::optional<int> GenerateRandomSkinIndexForChest() const;

    int UpdateCount() const { return _updates; }  // refreshes so far (diagnostics)

    // What the interface controller calls when the window opens, closes or coins change; the pages
    // and buttons they refresh come with the window itself.
    void InitializeSkinsPages() {}
    void UpdateUnlockButtonState(int skinIndex) { (void)skinIndex; }
    void ShowHideDetails(bool show) { (void)show; }
    void OpenStartPage() {}

private:
    std::shared_ptr<const SkinsConfigurationPreset> _preset;
    int _updates = 0;
};

}  // namespace Quorlin::Casual::SDK
