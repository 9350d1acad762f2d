/*
 * Resolves a slot to its own instance, the shared material or one static default, in that order.
 * Instance() fills the first level by copying from the other two, so edits made through it leave
 * them untouched.
 */
#include "engine/render/MaterialSlot.h"

namespace engine {

namespace {
const Material& DefaultMaterial() {
    static const Material DEFAULT(ShaderKind::Lit, "Default");
    return DEFAULT;
}
}  // namespace

MaterialSlot::MaterialSlot(const MaterialSlot& other)
    : _shared(other._shared), _instance(other._instance ? std::make_unique<Material>(*other._instance) : nullptr) {}

MaterialSlot& MaterialSlot::operator=(const MaterialSlot& other) {
    if (this == &other) return *this;
    _shared = other._shared;
    // The new Material takes its own revision, so records kept for the other slot's instance do
    // not match it.
    _instance = other._instance ? std::make_unique<Material>(*other._instance) : nullptr;
    return *this;
}

void MaterialSlot::SetShared(std::shared_ptr<Material> shared) {
    _shared = std::move(shared);
    // References obtained earlier from Instance() dangle after this.
    _instance.reset();
}

Material& MaterialSlot::Instance() {
    if (!_instance) {
        _instance = _shared ? std::make_unique<Material>(*_shared) : std::make_unique<Material>(DefaultMaterial());
        // Only a fresh copy is renamed, so the suffix is added once per copy.
        if (!_instance->Name().empty()) _instance->SetName(_instance->Name() + " (Instance)");
    }
    return *_instance;
}

const Material& MaterialSlot::Current() const {
    if (_instance) return *_instance;
    if (_shared) return *_shared;
    return DefaultMaterial();
}

}  // namespace engine
