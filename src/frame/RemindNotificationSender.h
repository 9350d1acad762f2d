#pragma once
// Placeholder kept in the scene for reminder notifications, which this build does not send: it has no
// behaviour, so scenes that carry it load unchanged.
#include "engine/core/Component.h"

namespace Quorlin::AppSDK {

class RemindNotificationSender : public engine::Component {};

}  // namespace Quorlin::AppSDK
