/*
 * Decides whether a binding serves a consumer; one with no consumer list serves everyone.
 */
#include "engine/di/Binding.h"

#include <algorithm>

namespace engine::di {

bool Binding::AnswersConsumer(const TypeInfo* consumer) const {
    if (consumers.empty()) return true;
    return std::find(consumers.begin(), consumers.end(), consumer) != consumers.end();
}

}  // namespace engine::di
