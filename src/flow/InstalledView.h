#pragma once
// The one live implementation of a view that an upper folder installs when it becomes the scene's
// only instance (the prize machine, the ads chests, the skins catalogue). The flow asks Installed()
// and gets null once that object has gone, so a reloaded scene never reaches a dead one.
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

template <class View>
class InstalledView {
public:
    InstalledView() = default;
    InstalledView(const InstalledView&) = delete;
    InstalledView& operator=(const InstalledView&) = delete;
    virtual ~InstalledView() = default;

    // The installed implementation while it lives, or null.
    static View* Installed() { return _alive.Alive() ? _installed : nullptr; }

protected:
    void Install(const engine::LifeToken& life) {
        _installed = static_cast<View*>(this);
        _alive = engine::LifeWatch(life);
    }

private:
    static inline View* _installed = nullptr;
    static inline engine::LifeWatch _alive;
};

}  // namespace Quorlin::Casual::SDK
