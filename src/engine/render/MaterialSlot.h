#pragma once
// One material slot of a renderer. It points at a shared material until someone asks for the renderer's
// own instance: then the shared material is copied once and later edits touch only this renderer, which is
// how colouring one cell by height leaves its neighbours alone. Editing the shared material changes every
// slot that has not made its own instance.
#include <memory>

#include "engine/render/Material.h"

namespace engine {

class MaterialSlot {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> shared) : _shared(std::move(shared)) {}
    // Copies keep the shared material and get their own copy of the instance, never a second owner of it.
    MaterialSlot(const MaterialSlot& other);
    MaterialSlot& operator=(const MaterialSlot& other);
    MaterialSlot(MaterialSlot&&) noexcept = default;
    MaterialSlot& operator=(MaterialSlot&&) noexcept = default;

    const std::shared_ptr<Material>& Shared() const { return _shared; }
    // Replaces the shared material and drops this slot's instance, as assigning a shared material does.
    void SetShared(std::shared_ptr<Material> shared);

    // This slot's own material, copied from the shared one on first use (or a default lit material).
    Material& Instance();
    bool HasInstance() const { return _instance != nullptr; }

    // What draws: the instance if there is one, else the shared material, else a default lit material.
    const Material& Current() const;

private:
    std::shared_ptr<Material> _shared;
    std::unique_ptr<Material> _instance;
};

}  // namespace engine
