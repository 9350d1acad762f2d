/*
 * Gives three deformer enums their template names by specialising EnumNames, each with a list of
 * name and value pairs. The lists are function-local statics, built on the first call and returned
 * by reference after that. C++ requires a specialisation to be declared before the first use that
 * would instantiate the template, so a source that registers such a field includes this header
 * first.
 */
#pragma once
// The deformers' enum values by name for templates, seen by every registration with such a field.
#include <string>
#include <utility>
#include <vector>

#include "deform/CurveShapeDeformer.h"
#include "deform/MaterialOffsetAnimator.h"
#include "deform/ObjectTransformEffectorsDeformer.h"
#include "engine/assets/Fields.h"

namespace engine {

template <>
struct EnumNames<EffectorsMode> {
    static const std::vector<std::pair<std::string, EffectorsMode>>& Values() {
        static const std::vector<std::pair<std::string, EffectorsMode>> v = {{"summary", EffectorsMode::Summary},
                                                                             {"nearest", EffectorsMode::Nearest}};
        return v;
    }
};

template <>
struct EnumNames<Quorlin::Casual::SDK::OffsetAxis> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::OffsetAxis>>& Values() {
        using A = Quorlin::Casual::SDK::OffsetAxis;
        static const std::vector<std::pair<std::string, A>> v = {{"X", A::X}, {"Y", A::Y}};
        return v;
    }
};

template <>
struct EnumNames<CurveShapeDeformer::Axis> {
    static const std::vector<std::pair<std::string, CurveShapeDeformer::Axis>>& Values() {
        using A = CurveShapeDeformer::Axis;
        // An axis added to the enum needs a pair here too.
        static const std::vector<std::pair<std::string, A>> v = {{"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
        return v;
    }
};

}  // namespace engine
