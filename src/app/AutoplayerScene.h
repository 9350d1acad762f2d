#pragma once
// What the built-in player looks for in the scene (the fighter, the bots, the crossings, the end
// triggers and the reward windows), found by one walk and kept until objects join the scene.
//
// The player looks every frame; walking every component of a level of thousands of cells for a
// handful of objects cost a quarter of the frame. Tags and component sets are fixed when an object is
// instantiated, and the kept candidates (inactive ones too) have their liveness and activity tested on
// use, so they give the very objects, in the very order, the engine's scene queries would give, until
// an object is created or moves between scenes. Either raises a scene's object count or comes with a
// destruction (GameObject::DestroyedCount()); only then is the scene looked at, and only when its
// newest live object (scene order rises with every creation and arrival) is newer than the last walk's
// is it walked again: destruction alone leaves nothing new to find.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {
class GameEndHelper;
}
namespace Quorlin::Casual::SDK::Mechanics {
class AdsChestsWindowController;
class PrizeMachineWindowController;
}  // namespace Quorlin::Casual::SDK::Mechanics
namespace Quorlin::Dunmarrow {
class BotArmour;
class CellImpactDamageHandler;
class CharacterAttack;
}  // namespace Quorlin::Dunmarrow

namespace dunmarrow {

class AutoplayerScene {
public:
    struct Bot {
        engine::Component* Behaviour = nullptr;
        bool Armoured = false;  // a BotArmour beside it (resolved with GetComponent on use)
    };

    // Walks the scene again if its set of objects changed since the last call.
    void Refresh(engine::Engine& engine);
    // How many walks Refresh made (for tests of the caching itself).
    uint64_t Walks() const { return _walks; }

    // As FindWithTag("Player").
    engine::GameObject* Fighter() const;
    // The fighter's attack, as fighter->GetComponent<CharacterAttack>().
    Quorlin::Dunmarrow::CharacterAttack* FighterAttack(engine::GameObject& fighter);
    // As FindGameObjectsWithTag("Jumper") / ("InOut"), into a reused buffer.
    const std::vector<engine::GameObject*>& Jumpers() { return Filter(_jumpers); }
    const std::vector<engine::GameObject*>& Exits() { return Filter(_exits); }
    // The components registered as "EnemyBehaviour" that FindObjectsOfType would list, in its order.
    const std::vector<Bot>& Bots();
    // As FindObjectsOfType<GameEndHelper>().
    const std::vector<Quorlin::Casual::SDK::GameEndHelper*>& EndHelpers();
    // As FindObjectOfType<...>().
    Quorlin::Casual::SDK::Mechanics::AdsChestsWindowController* Chest() const;
    Quorlin::Casual::SDK::Mechanics::PrizeMachineWindowController* Prize() const;

private:
    struct Signature {
        const engine::Engine* Engine = nullptr;
        const engine::Scene* Active = nullptr;
        size_t ActiveCount = 0;
        size_t PersistentCount = 0;
        uint64_t Destroyed = 0;
        bool operator==(const Signature&) const = default;
    };
    template <class T>
    struct Kept {
        T* Item = nullptr;
        engine::LifeWatch Life;
    };
    struct KeptObjects {
        std::vector<Kept<engine::GameObject>> All;
        std::vector<engine::GameObject*> Live;
    };
    struct KeptBot {
        Kept<engine::Component> Behaviour;
        bool Armoured = false;
    };

    // What a component of one dynamic type can be, found by casting once per type.
    struct Kinds {
        bool End = false, Chest = false, Prize = false, Armour = false;
    };
    const Kinds& KindsOf(const engine::Component& c);
    void Walk(engine::Engine& engine);
    static uint64_t NewestOrder(engine::Engine& engine);
    static bool Usable(const engine::GameObject& o);
    static bool Usable(const engine::Component& c);
    const std::vector<engine::GameObject*>& Filter(KeptObjects& kept);
    template <class T>
    static T* FirstLive(const std::vector<Kept<T>>& kept) {
        for (const Kept<T>& k : kept)
            if (k.Life.Alive() && Usable(*k.Item)) return k.Item;
        return nullptr;
    }

    std::unordered_map<const std::type_info*, Kinds> _kinds;
    Signature _seen;
    uint64_t _newest = 0;  // the highest scene order among live objects at the last walk
    uint64_t _walks = 0;
    std::vector<Kept<engine::GameObject>> _players;
    KeptObjects _jumpers, _exits;
    std::vector<KeptBot> _bots;
    std::vector<Bot> _liveBots;
    std::vector<Kept<Quorlin::Casual::SDK::GameEndHelper>> _ends;
    std::vector<Quorlin::Casual::SDK::GameEndHelper*> _liveEnds;
    std::vector<Kept<Quorlin::Casual::SDK::Mechanics::AdsChestsWindowController>> _chests;
    std::vector<Kept<Quorlin::Casual::SDK::Mechanics::PrizeMachineWindowController>> _prizes;
    engine::Ref<engine::GameObject> _attackOwner;
    engine::Ref<Quorlin::Dunmarrow::CharacterAttack> _attack;
};

}  // namespace dunmarrow
