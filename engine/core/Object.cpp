/*
 * Numbers objects from 1 and counts the existing ones; the destructor ends the lifetime before
 * anything else, so handles read empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int32_t g_nextInstanceId = 0;
int64_t g_liveCount = 0;
}  // namespace

Object::Object(std::string name) : _instanceId(++g_nextInstanceId), _name(std::move(name)) {
    ++g_liveCount;
}
Object::~Object() {
    _lifetime.End();
    detail::ForgetStarter(*this);
    --g_liveCount;
}

int64_t Object::LiveCount() {
    return g_liveCount;
}

}  // namespace engine
