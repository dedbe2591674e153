/*
 * Fills all three components of a vector with one number; the int overload converts and forwards
 * to the float one.
 */
#pragma once
#include "engine/core/Math.h"

namespace com::velmoor::engineextensions {

class MathfExtensions {
public:
    // (number, number, number).
    static engine::Vector3 CastToVector3(float number) { return {number, number, number}; }
    static engine::Vector3 CastToVector3(int number) { return CastToVector3(static_cast<float>(number)); }
};

}  // namespace com::velmoor::engineextensions
