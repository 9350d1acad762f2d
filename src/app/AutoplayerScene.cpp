/*
 * Sorts the scene's objects and components into lists of candidates, then answers each query by
 * filtering the matching list for what is alive and active at that moment. Refresh compares a
 * cheap signature of the scenes and starts a walk only when something new may have joined, so it
 * has to run before the queries for them to know of new objects. The lists hold raw pointers, each
 * beside a life watch that is tested before the pointer is followed. The vectors handed out are
 * reused buffers, refilled by the next query of the same kind.
 */
#include "app/AutoplayerScene.h"

#include <algorithm>
#include <string>

#include "flow/GameEndHelper.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/bots/BotArmour.h"
#include "skins/AdsChestsWindowController.h"
#include "skins/PrizeMachineWindowController.h"

namespace dunmarrow {

namespace {
// T comes from the vector alone, since decltype(T::Item) takes no part in deduction. The item must
// not be null: its life is read at once.
template <class T>
void Keep(std::vector<T>& into, decltype(T::Item) item) {
    into.push_back({item, engine::LifeWatch(item->Life())});
}
}  // namespace

void AutoplayerScene::Refresh(engine::Engine& engine) {
    // The destroyed count catches what the object counts miss: one object destroyed and one
    // created leave a scene of 500 at 500.
    Signature now{&engine, &engine.ActiveScene(), engine.ActiveScene().ObjectCount(),
                  engine.PersistentScene().ObjectCount(), engine::GameObject::DestroyedCount()};
    if (now == _seen) return;
    // Another engine or active scene forces a walk whatever its orders are, because the kept lists
    // belong to the old one.
    const bool sameScenes = _walks > 0 && now.Engine == _seen.Engine && now.Active == _seen.Active;
    // Stored before the early return below, so a destruction costs one look at the newest order
    // and not one each frame.
    _seen = now;
    const uint64_t newest = NewestOrder(engine);
    // With 120 the newest at the last walk, destroying it leaves 119 and no walk follows; creating
    // 121 brings one.
    if (sameScenes && newest <= _newest) return;
    _newest = newest;
    Walk(engine);
}

uint64_t AutoplayerScene::NewestOrder(engine::Engine& engine) {
    // Objects sit in their scene in rising order, so each scene's newest is its last live object.
    uint64_t newest = 0;
    for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        std::vector<engine::GameObject*> objects = scene->AllObjects();
        if (!objects.empty()) newest = std::max(newest, objects.back()->SceneOrder());
    }
    return newest;
}

// A cast's outcome depends on the dynamic type, so the first component of a type answers for the
// rest, and classes derived from the four count too. The entries outlast a walk, and the returned
// reference stays good when the map grows, as rehashing does not move its elements.
const AutoplayerScene::Kinds& AutoplayerScene::KindsOf(const engine::Component& c) {
    using namespace Quorlin::Casual::SDK;
    auto [it, added] = _kinds.try_emplace(&typeid(c));
    if (added) {
        it->second.End = dynamic_cast<const GameEndHelper*>(&c) != nullptr;
        it->second.Chest = dynamic_cast<const Mechanics::AdsChestsWindowController*>(&c) != nullptr;
        it->second.Prize = dynamic_cast<const Mechanics::PrizeMachineWindowController*>(&c) != nullptr;
        it->second.Armour = dynamic_cast<const Quorlin::Dunmarrow::BotArmour*>(&c) != nullptr;
    }
    return it->second;
}

void AutoplayerScene::Walk(engine::Engine& engine) {
    using namespace Quorlin::Casual::SDK;
    ++_walks;
    _players.clear();
    _jumpers.All.clear();
    _exits.All.clear();
    _bots.clear();
    _ends.clear();
    _chests.clear();
    _prizes.clear();
    static const std::string ENEMY = "EnemyBehaviour";
    static const std::string PLAYER = "Player", JUMPER = "Jumper", IN_OUT = "InOut";
    // Inactive objects too: they may become active without the set of objects changing. The scene
    // queries visit the active scene and then the persistent one, each in creation order.
    for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (engine::GameObject* o : scene->AllObjects()) {
            if (o->tag() == PLAYER) Keep(_players, o);
            else if (o->tag() == JUMPER) Keep(_jumpers.All, o);
            else if (o->tag() == IN_OUT) Keep(_exits.All, o);
            const auto& components = o->Components();
            for (const auto& c : components) {
                if (c->TypeName() == ENEMY) {
                    KeptBot bot;
                    bot.Behaviour = {c.get(), engine::LifeWatch(c->Life())};
                    // The whole component list is searched, as the armour may sit before or after
                    // the behaviour.
                    for (const auto& other : components)
                        if (KindsOf(*other).Armour) bot.Armoured = true;
                    _bots.push_back(bot);
                }
                const Kinds& kinds = KindsOf(*c);
                // The casts here cannot give null: each flag was set by the same cast on the same
                // type.
                if (kinds.End) Keep(_ends, dynamic_cast<GameEndHelper*>(c.get()));
                if (kinds.Chest) Keep(_chests, dynamic_cast<Mechanics::AdsChestsWindowController*>(c.get()));
                if (kinds.Prize) Keep(_prizes, dynamic_cast<Mechanics::PrizeMachineWindowController*>(c.get()));
            }
        }
    }
}

bool AutoplayerScene::Usable(const engine::GameObject& o) {
    return o.IsAlive() && o.activeInHierarchy() && !o.IsDestroyRequested();
}

// A component is usable only while its object is too, so switching off a parent hides it.
bool AutoplayerScene::Usable(const engine::Component& c) {
    return c.IsAlive() && !c.IsDestroyRequested() && Usable(c.gameObject());
}

engine::GameObject* AutoplayerScene::Fighter() const { return FirstLive(_players); }

Quorlin::Casual::SDK::Mechanics::AdsChestsWindowController* AutoplayerScene::Chest() const {
    return FirstLive(_chests);
}

Quorlin::Casual::SDK::Mechanics::PrizeMachineWindowController* AutoplayerScene::Prize() const {
    return FirstLive(_prizes);
}

Quorlin::Dunmarrow::CharacterAttack* AutoplayerScene::FighterAttack(engine::GameObject& fighter) {
    // The first attack not on its way out, as GetComponent finds it; components only ever join an
    // object at its end, so a kept one stays the first while it lasts.
    if (_attackOwner.Get() != &fighter || !_attack || _attack->IsDestroyRequested()) {
        // Looked up again when the fighter changes or the attack is gone or going. A fighter
        // without an attack leaves _attack empty, so the search repeats on each call.
        _attackOwner = engine::Ref<engine::GameObject>(&fighter);
        _attack = engine::Ref<Quorlin::Dunmarrow::CharacterAttack>(
            fighter.GetComponent<Quorlin::Dunmarrow::CharacterAttack>());
    }
    return _attack.Get();
}

const std::vector<engine::GameObject*>& AutoplayerScene::Filter(KeptObjects& kept) {
    kept.Live.clear();
    // The order of the tests matters: Usable follows the raw pointer, which may point at freed
    // memory once the watch reports the item dead.
    for (const auto& k : kept.All)
        if (k.Life.Alive() && Usable(*k.Item)) kept.Live.push_back(k.Item);
    return kept.Live;
}

const std::vector<AutoplayerScene::Bot>& AutoplayerScene::Bots() {
    _liveBots.clear();
    for (const KeptBot& b : _bots)
        if (b.Behaviour.Life.Alive() && Usable(*b.Behaviour.Item)) _liveBots.push_back({b.Behaviour.Item, b.Armoured});
    return _liveBots;
}

const std::vector<Quorlin::Casual::SDK::GameEndHelper*>& AutoplayerScene::EndHelpers() {
    _liveEnds.clear();
    for (const auto& k : _ends)
        if (k.Life.Alive() && Usable(*k.Item)) _liveEnds.push_back(k.Item);
    return _liveEnds;
}

}  // namespace dunmarrow
