#pragma once
// One option of an open Dropdown's list: released over, it selects its option.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class Dropdown;

class DropdownItem : public Component, public UiPointerHandler {
public:
    Ref<Dropdown> Owner;
    int Index = 0;

    void OnUiPointerUp(const UiPointerEvent& e) override;
};

}  // namespace engine
