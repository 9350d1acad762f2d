/*
 * Times the fighter's power attack frame by frame and kills this bot once the blast is due and the
 * fighter is close enough. Yields is the shared test: the damage handler asks it about cell hits,
 * and OnFrame uses it to run or reset the timer. The blast calls Kill directly, so it does not
 * pass through the handler's armour check.
 */
#include "gameplay/bots/BotArmour.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/fighter/PlayerController.h"

namespace Quorlin::Dunmarrow {

bool BotArmour::Yields() const {
    Casual::SDK::GameManager* gm = Casual::SDK::GameManager::Instance();
    if (!gm || !gm->CurrentPlayerController) return false;
    // The attack controller sits on the fighter's root beside its PlayerController.
    const auto* attack = gm->CurrentPlayerController->GetComponent<CharacterAttack>();
    return attack && attack->IsPowerAttackRunning();
}

void BotArmour::OnFrame() {
    auto* handler = GetComponent<CellImpactDamageHandler>();
    if (!handler || handler->IsKilled() || !Yields()) {
        _yieldingFor = -1.0f;
        return;
    }
    // The first frame of an attack counts as 0, not as a frame's time. With BreakDelay 0.5 and
    // frames of 0.25 s, the timer reads 0, 0.25, 0.5 and the third frame is the first that can
    // kill.
    _yieldingFor = _yieldingFor < 0.0f ? 0.0f : _yieldingFor + engine::Time::deltaTime();
    if (_yieldingFor < BreakDelay) return;
    // Needs no null checks, because Yields has just returned true and that requires both the
    // manager and its player controller.
    const engine::Vec3 fighter = Casual::SDK::GameManager::Instance()->CurrentPlayerController->transform().Position();
    const engine::Vec3 self = transform().Position();
    // Height is ignored: a fighter 3 away on x and 3 on z is about 4.24 off, inside the default
    // 4.5. The test repeats until the attack ends, so a bot that comes into range after the delay
    // is killed too.
    if (std::hypot(fighter.x - self.x, fighter.z - self.z) <= BreakRadius) handler->Kill(fighter);
}

void BotArmour::RegisterType() {
    engine::Register<BotArmour>("BotArmour")
        .Field("BreakRadius", &BotArmour::BreakRadius)
        .Field("BreakDelay", &BotArmour::BreakDelay);
}

}  // namespace Quorlin::Dunmarrow
