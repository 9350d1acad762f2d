#pragma once
// The straight line through (minX, minY) and (maxX, maxY), evaluated without clamping.
namespace Quorlin::Casual::SDK {

class EquationOfLine {
public:
    float _minY = 0.0f;
    float _maxY = 0.0f;
    float _minX = 0.0f;
    float _maxX = 0.0f;

    EquationOfLine() = default;
    // A vertical line (minX == maxX) has no slope: it is read as flat at minY rather than dividing by 0.
    EquationOfLine(float minX, float maxX, float minY, float maxY)
        : _minY(minY),
          _maxY(maxY),
          _minX(minX),
          _maxX(maxX),
          _tempKoef(maxX != minX ? (maxY - minY) / (maxX - minX) : 0.0f) {}

    float GetValue(float x) const { return _minY + (x - _minX) * _tempKoef; }
    float Slope() const { return _tempKoef; }

private:
    float _tempKoef = 0.0f;
};

}  // namespace Quorlin::Casual::SDK
