/*
 * Hands its index to the owning Dropdown, which then closes and destroys this row.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownItem::OnUiPointerUp(const UiPointerEvent& e) {
    if (!e.Over) return;
    if (Dropdown* owner = Owner.Get()) owner->SelectItem(Index);
}

}  // namespace engine
