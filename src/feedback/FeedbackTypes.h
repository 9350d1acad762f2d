#pragma once
// Registers the feedback components and records (sound, particles, slow motion, explosions, graphics).
namespace Quorlin::Casual::SDK {

void RegisterFeedbackTypes();

}  // namespace Quorlin::Casual::SDK
