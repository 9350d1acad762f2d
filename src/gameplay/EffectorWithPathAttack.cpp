#include "gameplay/EffectorWithPathAttack.h"

namespace Quorlin::Dunmarrow {

// TODO(attacks): re-parent Effector under this transform.
void EffectorWithPathAttack::ResetEffect() {}

}  // namespace Quorlin::Dunmarrow
