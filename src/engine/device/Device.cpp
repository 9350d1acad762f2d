/*
 * Holds the process-wide headless flag in an atomic, so threads can share it.
 */
#include "engine/device/Device.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> g_headless{true};

}  // namespace

void Device::SetHeadless(bool headless) { g_headless.store(headless); }

bool Device::IsHeadless() { return g_headless.load(); }

}  // namespace engine
