/*
 * A scene component that offers the engine's coroutine calls through ICoroutineService.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Services/ICoroutineService.h"

namespace Infrastructure::Services {

class CoroutineService : public engine::Component, public ICoroutineService {
public:
    engine::Coroutine StartCoroutine(engine::Routine routine) override {
        // The Component:: qualifier is needed: without it the call would resolve to this override
        // and recurse without end.
        return Component::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(const engine::Coroutine& routine) override { Component::StopCoroutine(routine); }
};
DI_REGISTER(CoroutineService, ICoroutineService);

}  // namespace Infrastructure::Services
