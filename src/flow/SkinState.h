#pragma once
// Colour state of one owned skin.

namespace Quorlin::Casual::SDK {

struct SkinState {
    int CurrentColor = 1;
    bool FirstColor = true;
    bool SecondColor = false;
    bool ThirdColor = false;

    bool IsDefault() const { return CurrentColor == 1 && FirstColor && !SecondColor && !ThirdColor; }
    friend bool operator==(const SkinState&, const SkinState&) = default;
};

}  // namespace Quorlin::Casual::SDK
