#pragma once
#include "engine/async/Routine.h"

namespace Infrastructure::Services {

// Lets plain services run routines over several frames on a scene object.
class ICoroutineService {
public:
    virtual ~ICoroutineService() = default;
    virtual engine::Coroutine StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(const engine::Coroutine& routine) = 0;
};

}  // namespace Infrastructure::Services
