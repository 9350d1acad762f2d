#include "app/Autoplayer.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "flow/GameEndHelper.h"
#include "flow/GameManager.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/CellImpactDamageHandler.h"

namespace dunmarrow {

using engine::InputEvent;
using engine::InputEventType;
using engine::Vec2;
using engine::Vec3;

namespace {

bool HasComponentNamed(const engine::GameObject& o, const std::string& typeName) {
    for (const auto& c : o.Components())
        if (c->IsAlive() && c->TypeName() == typeName) return true;
    return false;
}

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::optional<Autoplayer::Goal> Autoplayer::PickGoal(const Vec3& fighter, bool powerFull) {
    std::optional<Goal> best;
    float bestDist = std::numeric_limits<float>::max();
    auto consider = [&](const Vec3& p, bool isBot) {
        float d = FlatDistance(p, fighter);
        if (d < bestDist) {
            bestDist = d;
            best = Goal{p, isBot};
        }
    };
    // Live bots of the stretch ahead (a bot that fell behind still counts: it is chasing us). Armoured
    // bots (they stand in pens) are gathered apart: the ordinary attack glances off them.
    Vec3 penSum(0.0f);
    int penned = 0;
    for (const AutoplayerScene::Bot& bot : _scene.Bots()) {
        engine::Component* c = bot.Behaviour;
        Vec3 p = c->transform().Position();
        if (p.z > fighter.z + SightAheadZ || p.y < -5.0f) continue;
        if (bot.Armoured && c->GetComponent<Quorlin::Dunmarrow::BotArmour>()) {
            // A knocked-out bot shows as a fallen body; only the standing ones are left to clear.
            auto* damage = c->GetComponent<Quorlin::Dunmarrow::CellImpactDamageHandler>();
            if (damage && damage->IsKilled()) continue;
            penSum += p;
            ++penned;
            continue;
        }
        consider(p, true);
    }
    // The pen waits until the gauge is full and then comes first; with nothing else left it is the goal
    // anyway (striking it is all an ordinary attack can do there).
    if (penned > 0 && (powerFull || !best)) return Goal{penSum / static_cast<float>(penned), true, true};
    if (best) return best;
    // No bots: the nearest crossing ahead, else the finish.
    for (engine::GameObject* o : _scene.Jumpers()) {
        Vec3 p = o->transform().Position();
        if (p.z > fighter.z + 1.0f) consider(p, false);
    }
    for (engine::GameObject* o : _scene.Exits()) {
        Vec3 p = o->transform().Position();
        if (p.z > fighter.z + 1.0f && !HasComponentNamed(*o, "LevelJumper")) consider(p, false);
    }
    if (best) return best;
    for (auto* end : _scene.EndHelpers())
        if (!end->isFailed) consider(end->transform().Position(), false);
    return best;
}

namespace {
constexpr double READ_WINDOW_SEC = 1.0;
}  // namespace

Vec3 Autoplayer::SteerClearOfPits(const Vec3& from, const Vec3& toGoal) {
    // A pit shows as a hole in the field; a player walks round it rather than chase a bot across it.
    std::vector<std::pair<Vec3, Vec3>> pits;  // centre, half size (with a margin for the fighter's body)
    for (auto* end : _scene.EndHelpers()) {
        if (!end->isFailed || end->Tag != "Player") continue;
        Vec3 half = end->transform().LossyScale() * 0.5f + Vec3(PitMargin, 0, PitMargin);
        pits.emplace_back(end->transform().Position(), half);
    }
    auto inPit = [&](const Vec3& p) {
        for (const auto& [c, half] : pits)
            if (std::abs(p.x - c.x) < half.x && std::abs(p.z - c.z) < half.z) return true;
        return false;
    };
    float len = std::hypot(toGoal.x, toGoal.z);
    if (pits.empty() || len < 1e-3f) return toGoal;
    const Vec3 dir = toGoal / len;
    const float look = std::fmin(len, PitLookAhead);
    if (!inPit(from + dir * look)) return toGoal;
    // Try headings turned ever further from the goal, on both sides, and take the first whose next
    // stretch is clear; with none clear, stand still rather than walk in.
    for (float turn = 0.35f; turn < 3.2f; turn += 0.35f) {
        for (float sign : {1.0f, -1.0f}) {
            float c = std::cos(turn * sign), s = std::sin(turn * sign);
            Vec3 h(dir.x * c - dir.z * s, 0.0f, dir.x * s + dir.z * c);
            if (!inPit(from + h * PitLookAhead)) return h * len;
        }
    }
    return Vec3(0.0f);
}

void Autoplayer::GoOn(engine::Input& input, double now, bool won) {
    if (!_locate || now < _waitUntil) return;
    // A window may hold several groups, only one of them shown: try its ways on in turn, one a second.
    static const std::vector<std::string> AFTER_WIN = {"ContinueButton", "NoThanksButton", "UnlockButton",
                                                       "LoseSkinButton"};
    static const std::vector<std::string> AFTER_LOSS = {"RetryButton", "NoThanksButton"};
    const auto& names = won ? AFTER_WIN : AFTER_LOSS;
    for (size_t tried = 0; tried < names.size(); ++tried) {
        const std::string& name = names[_goOnIndex++ % names.size()];
        if (auto at = _locate(name)) {
            // Like a person, read the window that just appeared before pressing its way on.
            if (_windowSeenAt < 0) _windowSeenAt = now;
            if (now - _windowSeenAt < READ_WINDOW_SEC) {
                --_goOnIndex;  // the same button again next frame
                return;
            }
            _windowSeenAt = -1;
            Press(input, *at);
            _tapPending = true;
            _waitUntil = now + 1.0;  // let the window play out before looking again
            return;
        }
    }
}

void Autoplayer::Press(engine::Input& input, Vec2 at) {
    input.Queue({InputEventType::PointerDown, at, "", 0});
    _down = true;
}

void Autoplayer::Release(engine::Input& input) {
    input.Queue({InputEventType::PointerUp, input.PointerFraction(), "", 0});
    _down = false;
}

void Autoplayer::Feed(engine::Engine& engine) {
    engine::Input& input = engine.Input();
    double now = engine.Time().time;
    auto* gm = Quorlin::Casual::SDK::GameManager::Instance();
    _scene.Refresh(engine);
    engine::GameObject* fighter = _scene.Fighter();
    if (!gm || !fighter) {
        if (_down) Release(input);
        return;
    }
    if (_tapPending) {
        Release(input);
        _tapPending = false;
        return;
    }
    if (HandleRewardWindows(input, now)) return;
    // Between levels the player presses the window's way on, once it is shown.
    using State = Quorlin::Casual::SDK::GameManager::GameState;
    if (gm->GameOver && (gm->CurrentGameState == State::Done || gm->CurrentGameState == State::Fail)) {
        if (_down) Release(input);
        GoOn(input, now, gm->CurrentGameState == State::Done);
        return;
    }
    _windowSeenAt = -1;
    if (now < _waitUntil) return;

    Vec3 from = fighter->transform().Position();
    // The full gauge (and the super-power banner) says the next release is the power attack.
    auto* attack = _scene.FighterAttack(*fighter);
    const bool powerFull = attack && attack->NextAttack() == attack->PowerAttackID;
    auto goal = PickGoal(from, powerFull);
    if (!goal) {
        if (_down) Release(input);
        return;
    }
    if (goal->isPen) {
        ApproachPen(engine, now, from, *goal);
        return;
    }
    _stalledSince = -1;
    if (goal->isBot && FlatDistance(goal->position, from) < StrikeRange) {
        if (!_down) {
            // Turn towards the bots with a short press, then strike on the next frames.
            Press(input, _anchor);
            _pressedAt = now;
            return;
        }
        if (now - _pressedAt > 0.15) {
            Release(input);  // strike
            _waitUntil = now + StrikeRecoverSec;
            return;
        }
    }
    Vec3 d = SteerClearOfPits(from, goal->position - from);
    if (!_down) {
        Press(input, _anchor);
        _pressedAt = now;
        _blockedSince = -1;
        return;
    }
    if (!goal->isBot) d = DetourIfBlocked(now, from, d);
    Drag(input, d);
}

Vec3 Autoplayer::DetourIfBlocked(double now, const Vec3& from, const Vec3& heading) {
    // On the way to a crossing a wall may stand in the line (a pen between the fighter and the exit): a
    // player who stops against it steps along it sideways, towards the goal's side, then heads on.
    const bool moved = FlatDistance(from, _lastFighter) > 0.02f;
    _lastFighter = from;
    if (now < _detourUntil) {
        if (moved || now - _detourSince < 0.3) return _detour;
        // That way is closed too: along the other axis, towards the goal.
        _detour = _detour.x != 0.0f ? Vec3(0.0f, 0.0f, heading.z < 0.0f ? -1.0f : 1.0f)
                                    : Vec3(heading.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
        _detourUntil = now + DetourSec;
        _detourSince = now;
        return _detour;
    }
    if (moved || now - _pressedAt < 0.15) {
        _blockedSince = -1;
        return heading;
    }
    if (_blockedSince < 0) _blockedSince = now;
    if (now - _blockedSince < PenStallSec) return heading;
    _blockedSince = -1;
    _detour = Vec3(heading.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
    _detourSince = now;
    _detourUntil = now + DetourSec;
    return _detour;
}

void Autoplayer::ApproachPen(engine::Engine& engine, double now, const Vec3& from, const Goal& pen) {
    engine::Input& input = engine.Input();
    // Line up in front of the pen first, then push straight at its front wall: the power attack lands
    // just ahead of the fighter and reaches about four units round, so it has to go off at the wall
    // facing the bots' middle.
    const Vec3 stand(pen.position.x, from.y, pen.position.z - PenStandOff);
    const bool lined = std::abs(from.x - stand.x) < PenLineUp && from.z > stand.z - 1.0f;
    const Vec3 heading = lined ? Vec3(0.0f, 0.0f, 1.0f) : SteerClearOfPits(from, stand - from);
    const bool moved = FlatDistance(from, _lastFighter) > 0.02f;
    _lastFighter = from;
    if (!_down) {
        Press(input, _anchor);
        _pressedAt = now;
        _stalledSince = -1;
        return;
    }
    if (lined && !moved && now - _pressedAt > 0.15) {
        if (_stalledSince < 0) _stalledSince = now;
    } else {
        _stalledSince = -1;
    }
    const bool atWall = _stalledSince >= 0 && now - _stalledSince >= PenStallSec;
    if (lined && atWall) {
        Release(input);  // the power attack when the gauge is full; a hopeless strike otherwise
        _waitUntil = now + StrikeRecoverSec;
        _stalledSince = -1;
        return;
    }
    Drag(input, heading);
}

void Autoplayer::Drag(engine::Input& input, const Vec3& worldDirection) {
    // The joystick follows the drag from where the thumb went down; the camera looks along +z, so
    // screen right is world +x and screen up is world +z.
    Vec2 dir(worldDirection.x, -worldDirection.z);
    float len = std::hypot(dir.x, dir.y);
    if (len > 1e-3f) dir /= len;
    Vec2 at = _anchor + dir * 0.12f;
    at.x = std::fmin(std::fmax(at.x, 0.02f), 0.98f);
    at.y = std::fmin(std::fmax(at.y, 0.02f), 0.98f);
    input.Queue({InputEventType::PointerMove, at, "", 0});
}

}  // namespace dunmarrow
