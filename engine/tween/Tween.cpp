/*
 * Implements the tween and sequence handles, which hold no tween state themselves. Each call finds
 * the manager by serial and resolves the handle to a slot there, so a stale handle falls through
 * and a setter still returns itself for chaining. Timing and flags live in the slot's core, while
 * callbacks and sequence items live in its extras. Sequence methods turn their calls into a start
 * time and pass it to AddItem, with the core's duration as the append point and lastInsert as the
 * join point.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* Tween::Manager() const {
    return TweenManager::Find(_serial);
}

bool Tween::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Resolve(*this) && m->OwnerAlive(_index);
}

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    TweenManager* m = Manager();
    // A nested tween is driven by its parents, so a pause on any enclosing sequence stops it too.
    for (uint32_t i = _index; i != TweenManager::kNone; i = m->_cores[i].parent)
        if (m->_cores[i].flags & TweenManager::Paused) return false;
    return true;
}

float Tween::Duration(bool includeLoops) const {
    TweenManager* m = Manager();
    auto* c = m ? m->Resolve(*this) : nullptr;
    if (!c) return 0;
    // A 2 s tween with 3 loops gives 6; with -1 loops it gives 2.
    return includeLoops && c->loops > 1 ? c->duration * static_cast<float>(c->loops) : c->duration;
}

Tween& Tween::SetEase(Ease ease) {
    // A sequence can still arrive here through a Tween reference, so its flag is checked and its
    // ease left alone.
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this); c && !(c->flags & TweenManager::IsSequence)) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative position means playback hasn't begun; after that the delay can't change.
    if (TweenManager* m = Manager())
        if (auto* c = m->Editable(*this, "SetDelay"); c && c->position < 0)
            c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Editable(*this, "SetLoops")) {
            // Zero loops would mean no pass at all, so it counts as one; negative values stay
            // endless.
            c->loops = loops == 0 ? 1 : loops;
            c->loopType = type;
            if (c->flags & TweenManager::Started) TweenManager::RefreshTiming(*c);
        }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this)) {
            if (unscaledTime) {
                c->flags |= TweenManager::Unscaled;
            } else {
                c->flags &= ~TweenManager::Unscaled;
            }
        }
    return *this;
}

Tween& Tween::SetLink(GameObject& object) {
    return SetOwner(object.lifetime());
}

Tween& Tween::SetOwner(LifetimeToken owner) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this)) c->owner = std::move(owner);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (m->Resolve(*this)) m->_extras[_index].onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (m->Resolve(*this)) m->_extras[_index].onKill = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this)) {
            // The flag must match whether a callback is stored, so passing an empty one clears it.
            if (callback) {
                c->flags |= TweenManager::HasOnUpdate;
            } else {
                c->flags &= ~TweenManager::HasOnUpdate;
            }
            m->_extras[_index].onUpdate = std::move(callback);
        }
    return *this;
}

void Tween::Pause() {
    if (TweenManager* m = Manager())
        if (auto* c = m->Editable(*this, "Pause")) c->flags |= TweenManager::Paused;
}

void Tween::Play() {
    if (TweenManager* m = Manager())
        if (auto* c = m->Editable(*this, "Play")) c->flags &= ~TweenManager::Paused;
}

void Tween::Kill(bool complete) {
    TweenManager* m = Manager();
    // The owner check comes before any ending work, so callbacks don't run for an owner that is
    // gone.
    if (!m || !m->Editable(*this, "Kill") || !m->OwnerAlive(_index)) return;
    if (complete) {
        m->CompleteTween(_index);
    } else {
        m->Finish(_index, false);
    }
}

void Tween::Complete() {
    TweenManager* m = Manager();
    if (!m || !m->Editable(*this, "Complete") || !m->OwnerAlive(_index)) return;
    m->CompleteTween(_index);
}

Task<> Tween::AwaitCompletion() const {
    TweenManager* m = Manager();
    if (!m) return CompletedTask();
    // The callback shares ownership of the source, which keeps it alive until the tween ends,
    // after this function has returned.
    auto source = std::make_shared<TaskCompletionSource<>>();
    Task<> task = source->task();
    m->OnEnd(*this, [source] { source->TrySetResult(); });
    return task;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this)) m->AddItem(*this, c->duration, &tween, {}, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* m = Manager())
        if (m->Resolve(*this)) m->AddItem(*this, m->_extras[_index].lastInsert, &tween, {}, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (TweenManager* m = Manager()) m->AddItem(*this, atSeconds, &tween, {}, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* c = m->Resolve(*this)) m->AddItem(*this, c->duration, nullptr, std::move(callback), false);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->AddItem(*this, atSeconds, nullptr, std::move(callback), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = Manager();
    auto* c = m ? m->Resolve(*this) : nullptr;
    if (!c) return *this;
    // Position reaches 0 when the sequence starts, and from then on its layout is locked.
    if (c->position >= 0) {
        Log::Warning("Tween: a sequence can't change after it started");
        return *this;
    }
    // Stored before the duration grows, so Join lands at the start of the gap. With a 2 s timeline
    // and a 0.5 s interval, Join places at 2 and Append at 2.5.
    m->_extras[_index].lastInsert = c->duration;
    c->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = Manager();
    auto* c = m ? m->Resolve(*this) : nullptr;
    if (!c) return *this;
    if (c->position >= 0) {
        Log::Warning("Tween: a sequence can't change after it started");
        return *this;
    }
    // Clamped before use because the same value shifts the items and extends the duration; the two
    // must agree.
    seconds = std::max(0.0f, seconds);
    for (auto& item : m->_extras[_index].items) item.start += seconds;
    // The new interval is now the latest placement and starts at 0, so a following Join starts
    // there, ahead of the shifted items.
    m->_extras[_index].lastInsert = 0;
    c->duration += seconds;
    return *this;
}

}  // namespace engine
