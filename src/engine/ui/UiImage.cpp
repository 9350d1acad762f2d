/*
 * Clamps the fill amount into 0..1 before storing it.
 */
#include "engine/ui/UiImage.h"

namespace engine {

void UiImage::SetFillAmount(float amount) { FillAmount = math::Clamp01(amount); }

}  // namespace engine
