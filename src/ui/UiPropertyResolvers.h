#pragma once
// Lets animator clips drive the interface: "alpha" -> CanvasGroup.Alpha, "fillAmount" -> UiImage.FillAmount,
// "anchoredPosition"/"sizeDelta" -> RectTransform, "color" -> UiImage.Tint (or a label's colour).
namespace Quorlin::Casual::SDK {

// Registers the resolvers with engine::Animator once per process; later calls do nothing.
void RegisterUiPropertyResolvers();

}  // namespace Quorlin::Casual::SDK
