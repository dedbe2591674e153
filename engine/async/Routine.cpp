#include "engine/async/Routine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Coroutine on '{}' threw: {}", component ? component->gameObject().name() : std::string(),
               what);
}

void Routine::promise_type::Drop() {
    if (dropping) return;
    dropping = true;
    detail::Unpark(*this);
    if (awaiting && awaiting->continuation == this) awaiting->continuation = nullptr;
    if (auto s = state.lock()) s->finished = true;
    handle.destroy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine._handle) return {};
    GameObject& object = gameObject();
    if (!object.activeInHierarchy() || object.isDormant()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", object.name());
        return {};  // the routine is destroyed unstarted
    }
    // Forget routines that have ended, so the list stays as long as what runs.
    std::erase_if(_coroutines, [](const auto& s) { return s->finished || !s->lifetime.IsAlive(); });
    auto state = std::make_shared<detail::CoroutineState>();
    _coroutines.push_back(state);
    auto handle = std::exchange(routine._handle, nullptr);
    Routine::promise_type& promise = handle.promise();
    promise.owner = state->lifetime.Token();
    promise.state = state;
    promise.component = this;
    Coroutine result(state);
    detail::StartedBy starter(*this);
    handle.resume();  // the first step runs now
    return result;
}

void Component::StopCoroutine(const Coroutine& routine) {
    auto state = routine._state.lock();
    if (!state) return;
    auto it = std::find(_coroutines.begin(), _coroutines.end(), state);
    if (it == _coroutines.end()) return;  // another component's routine
    // Ending its lifetime is enough: the scheduler drops it instead of resuming it.
    state->lifetime.End();
    _coroutines.erase(it);
}

void Component::StopAllCoroutines() {
    if (_coroutines.empty()) return;
    for (auto& s : _coroutines) s->lifetime.End();
    _coroutines.clear();
}

}  // namespace engine
