#include "engine/core/Object.h"

namespace engine {
namespace {
int32_t g_nextInstanceId = 0;
}

Object::Object(std::string name) : _instanceId(++g_nextInstanceId), _name(std::move(name)) {}
Object::~Object() {
    _lifetime.End();
}

}  // namespace engine
