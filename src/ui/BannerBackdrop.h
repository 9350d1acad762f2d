#pragma once
// The strip behind the banner ad. The interface switches its object on when an ad provider is
// configured, but a provider does not mean a banner: the strip's image shows only while a banner is
// actually up, so an empty black band never covers the bottom of the field.
#include "engine/core/Component.h"
#include "engine/ui/UiHooks.h"

namespace Quorlin::Casual::SDK {

class BannerBackdrop : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    void OnCreate() override { Refresh(); }
    void OnUiTick(float unscaledDtSec) override;
    void Refresh();
};

}  // namespace Quorlin::Casual::SDK
