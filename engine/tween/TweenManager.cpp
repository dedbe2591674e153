/*
 * Plays tweens and sequences out of one pool of slots. Each frame, Update moves the clocks of
 * standalone tweens and Settle puts new ones at time zero; both end in Compact, which frees ended
 * slots. Advance handles the delay, runs Startup once and hands over to AdvanceTween or
 * AdvanceSequence, and a sequence calls it again for its children. Callbacks run in the middle of
 * this and may end tweens, so ending only sets the Finished flag, which the playing code rechecks
 * before it goes on.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are float sums, so a step that should land on a time may stop a hair short
// of it; anything within this many seconds counts as reached.
constexpr double kEps = 1e-5;
// An endless sequence with a tiny timeline never replays more loops than this per update.
constexpr int64_t kMaxLoopsPerUpdate = 64;

Quaternion ToQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
Vector4 FromQuaternion(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Module

TweenManager::TweenManager() : _serial(s_nextSerial++) {
    s_current = this;
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("TweenManager needs a running Engine");
    engine->AddHook(FramePhase::Tweens, [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    engine->AddHook(FramePhase::TweenSettle, [this] { Settle(); });
}

TweenManager::~TweenManager() {
    if (s_current == this) s_current = nullptr;
}

TweenManager& TweenManager::Instance() {
    if (s_current) return *s_current;
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Tweens need a running Engine");
    return engine->GetOrAddModule<TweenManager>();
}

TweenManager* TweenManager::Find(uint32_t serial) {
    return s_current && serial != 0 && s_current->_serial == serial ? s_current : nullptr;
}

// Filters, because only Compact tidies _active: until then it can hold ended tweens, tweens just
// moved into a sequence and ones whose owner has died.
size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t i : _active)
        if (!(_cores[i].flags & (Finished | Nested | Free)) && _cores[i].owner.IsAlive()) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------
// Slots

uint32_t TweenManager::Allocate() {
    // Both pools grow together, so one index names a slot's Core and its Extra. A reused slot
    // keeps the generation that Release gave it.
    uint32_t i;
    if (!_free.empty()) {
        i = _free.back();
        _free.pop_back();
    } else {
        i = _cores.Grow();
        _extras.Grow();
    }
    Core& c = _cores[i];
    c.flags = 0;
    c.owner = StartingLifetime();
    if (c.owner.IsEmpty()) c.owner = Engine::Current()->applicationLifetime();
    return i;
}

void TweenManager::Release(uint32_t i) {
    Core& c = _cores[i];
    // Worked out before Core{} resets the generation to 1. The new number makes old handles to
    // this slot fail in Resolve; on wrap-around 0 is skipped.
    uint32_t generation = c.generation + 1;
    if (generation == 0) generation = 1;
    c = Core{};
    c.generation = generation;
    c.flags = Free;
    _extras[i] = Extra{};
    _free.push_back(i);
}

void TweenManager::ReleaseTree(uint32_t i) {
    for (const SequenceItem& item : _extras[i].items)
        if (item.child != kNone) ReleaseTree(item.child);
    Release(i);
}

TweenManager::Core* TweenManager::Resolve(const Tween& handle) {
    // A Finished tween counts as gone although its slot is still taken, so handles go dead the
    // moment a tween ends and not at the next Compact.
    if (handle._serial != _serial || handle._index >= _cores.size()) return nullptr;
    Core& c = _cores[handle._index];
    if (c.generation != handle._generation || (c.flags & (Finished | Free))) return nullptr;
    return &c;
}

const TweenManager::Core* TweenManager::Resolve(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Resolve(handle);
}

// Climbs to the outermost sequence, whose owner decides for the whole tree: Update and Settle skip
// nested tweens without looking at their owners.
bool TweenManager::OwnerAlive(uint32_t i) const {
    while (_cores[i].parent != kNone) i = _cores[i].parent;
    return _cores[i].owner.IsAlive();
}

Tween TweenManager::Create(TweenPlug plug, const Vector4& to, float duration) {
    // Only takes a slot. Position stays at -1 and the start function waits for Startup, so the
    // start value is the one the target has once any delay is over.
    uint32_t i = Allocate();
    Core& c = _cores[i];
    c.apply = std::move(plug.apply);
    c.to = to;
    c.duration = std::max(0.0f, duration);
    if (plug.rotation) c.flags |= Rotation;
    _extras[i].start = std::move(plug.start);
    _active.push_back(i);
    return Tween(i, c.generation, _serial);
}

Sequence TweenManager::CreateSequence() {
    uint32_t i = Allocate();
    Core& c = _cores[i];
    c.flags |= IsSequence;
    c.ease = Ease::Linear;
    _active.push_back(i);
    return Sequence(i, c.generation, _serial);
}

// ---------------------------------------------------------------------------------------
// Frame passes

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made during this pass (by callbacks) wait for the settle, after a start pass.
    const size_t count = _active.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t i = _active[k];
        Core& c = _cores[i];
        if (c.flags & (Finished | Nested | Free)) continue;
        // Tested before Paused, so a paused tween is dropped too once its owner dies.
        if (!c.owner.IsAlive()) {
            Drop(i);
            continue;
        }
        if (c.flags & Paused) continue;
        const double step = (c.flags & Unscaled) ? unscaledDeltaTime : deltaTime;
        if ((c.flags & (Started | IsSequence)) == Started) {
            c.position += step;
            const double t = std::max(0.0, c.position - c.delay);
            // Rotations need the slerp in Apply, so they take the longer way through AdvanceTween.
            if (t < c.plainUntil && !(c.flags & (Rotation | TargetGone))) {
                // The common case kept short: a running value tween within its loops.
                const double cycles = t * c.invDuration;
                // With a duration of 2 and 2.5 seconds played, cycles is 1.25: loop 1, progress
                // 0.25. Loop 1 is odd, so a yoyo uses 0.75, on its way back.
                const int64_t loop = static_cast<int64_t>(cycles);
                float progress = static_cast<float>(cycles - static_cast<double>(loop));
                if (c.loopType == LoopType::Yoyo && (loop & 1)) progress = 1 - progress;
                if (!c.apply(c.from + (c.to - c.from) * Evaluate(c.ease, progress))) {
                    c.flags |= TargetGone;
                    Drop(i);
                } else if (c.flags & HasOnUpdate) {
                    detail::StartedBy starter(c.owner);
                    _extras[i].onUpdate();
                }
                continue;
            }
            // Tweens its callbacks make belong to its owner.
            detail::StartedBy starter(c.owner);
            AdvanceTween(i, t);
        } else {
            detail::StartedBy starter(c.owner);
            // A tween not advanced before goes to exactly 0, as in Settle, and this frame's step
            // is left out; after that the steps add up.
            Advance(i, c.position < 0 ? 0.0 : c.position + step);
        }
    }
    Compact();
}

void TweenManager::Settle() {
    const size_t count = _active.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t i = _active[k];
        Core& c = _cores[i];
        if (c.position >= 0 || (c.flags & (Finished | Nested | Free))) continue;
        if (!c.owner.IsAlive()) {
            Drop(i);
            continue;
        }
        if (c.flags & Paused) continue;
        detail::StartedBy starter(c.owner);
        Advance(i, 0.0);
    }
    Compact();
}

void TweenManager::Compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    // Packs the kept indices in place, in creation order. The Nested test must come before the
    // Finished one: a nested slot is released by ReleaseTree from its outermost sequence, and a
    // finished child would otherwise be released twice.
    size_t kept = 0;
    for (size_t k = 0; k < _active.size(); ++k) {
        const uint32_t i = _active[k];
        const Core& c = _cores[i];
        if (c.flags & (Nested | Free)) continue;
        if (c.flags & Finished) {
            ReleaseTree(i);
            continue;
        }
        _active[kept++] = i;
    }
    _active.resize(kept);
}

// ---------------------------------------------------------------------------------------
// Playing

void TweenManager::Advance(uint32_t i, double position) {
    Core& c = _cores[i];
    const double previous = c.position;
    c.position = position;
    if (position + kEps < c.delay) return;
    // Tells a sequence that goes on from one that begins a pass. After Rewind the position is -1
    // while Started stays set, so this is false and AdvanceSequence gets -1, which lets callbacks
    // at time 0 fire again.
    const bool wasStarted = previous + kEps >= c.delay && (c.flags & Started);
    if (!(c.flags & Started) && !Startup(i)) return;
    const double t = std::max(0.0, position - c.delay);
    if (c.flags & IsSequence) {
        AdvanceSequence(i, wasStarted ? std::max(0.0, previous - c.delay) : -1.0, t);
    } else {
        AdvanceTween(i, t);
    }
}

bool TweenManager::Startup(uint32_t i) {
    Core& c = _cores[i];
    c.flags |= Started;
    RefreshTiming(c);
    Extra& x = _extras[i];
    if (c.flags & IsSequence) {
        std::stable_sort(x.items.begin(), x.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        return true;
    }
    if (x.start && !x.start(c.from, c.to)) {
        c.flags |= TargetGone;
        // A standalone tween without a target ends here. A nested one is only flagged, so its time
        // passes without values and its siblings play on.
        if (c.parent == kNone) {
            Drop(i);
            return false;
        }
    }
    return true;
}

void TweenManager::RefreshTiming(Core& c) {
    c.invDuration = c.duration > 0 ? 1.0f / c.duration : 0.0f;
    double until = 0;
    if (c.duration <= 0) {
        until = 0;
    } else if (c.loops < 0) {
        until = 2.0 * c.duration;  // then AdvanceTween folds the clock back
    } else {
        // Stops kEps short of the end, so the completing update takes the exact path: 3 loops of
        // 0.5 seconds give 1.49999.
        until = static_cast<double>(c.duration) * c.loops - kEps;
    }
    // Rounded down, so the fast path never runs past a point the exact path must see.
    float f = static_cast<float>(until);
    if (static_cast<double>(f) > until) f = std::nextafter(f, 0.0f);
    c.plainUntil = f;
}

void TweenManager::AdvanceTween(uint32_t i, double t) {
    Core& c = _cores[i];
    const double d = c.duration;
    const bool endless = c.loops < 0;
    const bool yoyo = c.loopType == LoopType::Yoyo;
    const bool live = !(c.flags & TargetGone);
    if (d <= 0 || (!endless && t + kEps >= d * c.loops)) {
        // An even number of yoyo loops ends where it started.
        if (live) Apply(i, yoyo && d > 0 && c.loops % 2 == 0 ? 0.0f : 1.0f);
        // Apply can end this tween, by dropping it or through code the setter runs; neither
        // onUpdate nor onComplete may follow then.
        if (c.flags & Finished) return;
        if (live && (c.flags & HasOnUpdate)) {
            _extras[i].onUpdate();
            if (c.flags & Finished) return;
        }
        LoopEnded(i);
        return;
    }
    const double cycles = t * c.invDuration;
    const int64_t loop = static_cast<int64_t>(cycles);  // t >= 0: truncation is floor
    float progress = static_cast<float>(cycles - static_cast<double>(loop));
    if (yoyo && (loop & 1)) progress = 1 - progress;
    if (endless && loop >= 2) {
        // Keep the clock small so precision never drifts over a long session (a yoyo
        // keeps the parity of its loop).
        const int64_t whole = yoyo ? (loop & ~int64_t{1}) : loop;
        // A yoyo of duration 1 at t = 3.25 is in loop 3; whole is 2, so the clock goes to 1.25,
        // still an odd loop at the same progress. With Restart whole is 3 and the clock goes to
        // 0.25.
        c.position = c.delay + (t - static_cast<double>(whole) * d);
    }
    if (!live) return;
    Apply(i, Evaluate(c.ease, progress));
    if ((c.flags & HasOnUpdate) && !(c.flags & Finished)) _extras[i].onUpdate();
}

void TweenManager::Apply(uint32_t i, float progress) {
    Core& c = _cores[i];
    Vector4 value;
    // Both ends use the stored value instead of an interpolated one, so a completed tween rests on
    // its end without rounding.
    if (progress == 1.0f) {
        value = c.to;
    } else if (progress == 0.0f) {
        value = c.from;
    } else if (c.flags & Rotation) {
        value = FromQuaternion(glm::slerp(ToQuaternion(c.from), ToQuaternion(c.to), progress));
    } else {
        value = c.from + (c.to - c.from) * progress;
    }
    if (c.apply && !c.apply(value)) {
        c.flags |= TargetGone;
        if (c.parent == kNone) Drop(i);
    }
}

void TweenManager::AdvanceSequence(uint32_t i, double previous, double t) {
    Core& c = _cores[i];
    const double d = c.duration;
    // Too short to divide by. All items are rendered once and the sequence ends, whatever its loop
    // count.
    if (d <= kEps) {
        RenderSequence(i, -1.0, d);
        if (c.flags & Finished) return;
        if (c.flags & HasOnUpdate) {
            _extras[i].onUpdate();
            if (c.flags & Finished) return;
        }
        LoopEnded(i);
        return;
    }
    const bool endless = c.loops < 0;
    const int64_t loops = endless ? std::numeric_limits<int64_t>::max() : std::max(1, c.loops);
    const bool completing = !endless && t + kEps >= d * static_cast<double>(loops);

    // Splits the old and new clock into a loop number and a time within it. With d = 2, previous =
    // 1.5 and t = 4.5, the passes below render 1.5 to 2, then a whole loop, then the third loop up
    // to 0.5.
    int64_t fromLoop = previous < 0 ? 0 : static_cast<int64_t>(std::floor(previous / d));
    fromLoop = std::min(fromLoop, loops - 1);
    double fromLocal = previous < 0 ? -1.0 : previous - static_cast<double>(fromLoop) * d;
    int64_t toLoop = completing ? loops - 1 : static_cast<int64_t>(std::floor(t / d));
    toLoop = std::max(toLoop, fromLoop);
    // On completion the end of the last loop is used, not the start of one past it: d = 2 with 3
    // loops at t = 6 gives loop 2 and local time 2, not loop 3 and 0.
    const double toLocal = completing ? d : t - static_cast<double>(toLoop) * d;
    if (toLoop - fromLoop > kMaxLoopsPerUpdate) {
        fromLoop = toLoop - kMaxLoopsPerUpdate;
        fromLocal = -1.0;
    }

    for (int64_t loop = fromLoop; loop <= toLoop; ++loop) {
        double from = fromLocal;
        if (loop != fromLoop) {
            // Without this the children would still carry DoneInLoop, and RenderSequence would
            // skip them in the new pass.
            Rewind(i);
            from = -1.0;
        }
        RenderSequence(i, from, loop == toLoop ? toLocal : d);
        if (c.flags & Finished) return;
    }
    if (c.flags & HasOnUpdate) {
        _extras[i].onUpdate();
        if (c.flags & Finished) return;
    }
    if (completing) {
        LoopEnded(i);
    } else if (endless && toLoop > 0) {
        c.position = c.delay + toLocal;  // keep the clock within the first loop
    }
}

void TweenManager::RenderSequence(uint32_t i, double from, double to) {
    // The item list is locked once the sequence started, so indices stay valid here.
    const size_t count = _extras[i].items.size();
    for (size_t k = 0; k < count; ++k) {
        SequenceItem& item = _extras[i].items[k];
        const double start = static_cast<double>(item.start) - kEps;
        if (item.child == kNone) {
            // The window excludes from and includes to, so two updates that meet at a callback's
            // time fire it once. A from of -1 lies before time 0, so a callback placed there fires
            // as a pass begins.
            if (from < start && start <= to && item.callback) {
                item.callback();
                if (_cores[i].flags & Finished) return;
            }
            continue;
        }
        if (to < start) continue;
        const Core& child = _cores[item.child];
        if (child.flags & (DoneInLoop | Finished)) continue;
        // A child is given a place on the parent's clock, not a step. The clamp makes a long frame
        // that jumps past the child land on its end, so it still completes.
        Advance(item.child, std::clamp(to - item.start, 0.0, static_cast<double>(item.span)));
        if (_cores[i].flags & Finished) return;
    }
}

void TweenManager::Rewind(uint32_t i) {
    // Back to front, so the earliest tween of a target sets the value it shows at time 0.
    auto& items = _extras[i].items;
    for (size_t k = items.size(); k-- > 0;) {
        const uint32_t child = items[k].child;
        if (child == kNone) continue;
        Core& cc = _cores[child];
        if (!(cc.flags & Started)) continue;
        if (cc.flags & IsSequence) {
            Rewind(child);
        } else if (!(cc.flags & TargetGone)) {
            Apply(child, 0.0f);
        }
        // Makes Advance treat the child as beginning a pass. Started stays set, so the next pass
        // reuses the first start value and does not read the target again.
        cc.position = -1;
        cc.flags &= ~DoneInLoop;
    }
}

void TweenManager::LoopEnded(uint32_t i) {
    Core& c = _cores[i];
    if (c.parent == kNone) {
        Finish(i, true);
        return;
    }
    // Not Finished, as the parent may loop and play it again. Its onComplete therefore runs once
    // in each pass that reaches its end.
    c.flags |= DoneInLoop;
    if (!(c.flags & TargetGone) && _extras[i].onComplete) _extras[i].onComplete();
}

void TweenManager::Finish(uint32_t i, bool completed) {
    Core& c = _cores[i];
    if (c.flags & Finished) return;
    // Set before any callback, so one that ends this same tween again returns at the guard above.
    // The order is onComplete, the children's onKill, its own onKill, then the end listeners;
    // onKill also follows a normal completion.
    c.flags |= Finished;
    _needsCompaction = true;
    Extra& x = _extras[i];
    if (completed && x.onComplete) x.onComplete();
    KillChildren(i, true);
    if (x.onKill) x.onKill();
    NotifyEnd(i);
}

void TweenManager::KillChildren(uint32_t i, bool notify) {
    const size_t count = _extras[i].items.size();
    for (size_t k = 0; k < count; ++k) {
        const uint32_t child = _extras[i].items[k].child;
        if (child == kNone || (_cores[child].flags & Finished)) continue;
        // Deeper children are told before their parent. End listeners run even when notify is
        // false, so waiting on a nested tween ends when its tree is dropped.
        _cores[child].flags |= Finished;
        KillChildren(child, notify);
        if (notify && !(_cores[child].flags & TargetGone) && _extras[child].onKill) _extras[child].onKill();
        NotifyEnd(child);
    }
}

// Unlike Finish, runs neither onComplete nor onKill, for the tween or its children; only end
// listeners hear of it.
void TweenManager::Drop(uint32_t i) {
    Core& c = _cores[i];
    if (c.flags & Finished) return;
    c.flags |= Finished;
    _needsCompaction = true;
    KillChildren(i, false);
    NotifyEnd(i);
}

void TweenManager::NotifyEnd(uint32_t i) {
    if (_extras[i].endListeners.empty()) return;
    auto listeners = std::move(_extras[i].endListeners);
    _extras[i].endListeners.clear();
    for (auto& listener : listeners) listener();
}

void TweenManager::OnEnd(const Tween& tween, std::function<void()> listener) {
    // A dead owner counts as an end already, so the listener does not wait for the pass that drops
    // the tween.
    if (!Resolve(tween) || !OwnerAlive(tween._index)) {
        listener();
        return;
    }
    _extras[tween._index].endListeners.push_back(std::move(listener));
}

void TweenManager::CompleteTween(uint32_t i) {
    Core& c = _cores[i];
    if (c.loops < 0) {
        // Endless: finish the loop under way.
        const double played = c.position < c.delay ? 0.0 : c.position - c.delay;
        // With a duration of 2 and 3 seconds played, floor(1.5) + 1 gives 2 loops, so the end lies
        // 4 seconds after the delay. The cap keeps the cast within int32_t.
        const double loop = c.duration > 0 ? std::floor(played / c.duration + kEps) + 1 : 1;
        c.loops = static_cast<int32_t>(std::min(loop, 1e9));
        RefreshTiming(c);
    }
    const double end = c.delay + static_cast<double>(c.duration) * std::max(1, c.loops);
    // Going through Advance lets a tween that has not begun run Startup first, and makes a
    // sequence render what is left, callbacks included.
    Advance(i, std::max(end, c.position));
    Finish(i, true);  // no-op when the advance already completed it
}

// ---------------------------------------------------------------------------------------
// Handles

TweenManager::Core* TweenManager::Editable(const Tween& handle, const char* what) {
    Core* c = Resolve(handle);
    if (c && (c->flags & Nested)) {
        Log::Warning("Tween: {} is not allowed on a tween inside a sequence", what);
        return nullptr;
    }
    return c;
}

void TweenManager::AddItem(const Sequence& seq, float at, const Tween* child, std::function<void()> callback,
                           bool setsJoin) {
    Core* s = Resolve(seq);
    if (!s) return;
    // Position leaves -1 at the first Update or Settle that advances the sequence, so it is closed
    // to new items even while it waits out its delay.
    if (s->position >= 0) {
        Log::Warning("Tween: a sequence can't change after it started");
        return;
    }
    const uint32_t si = seq._index;
    at = std::max(0.0f, at);
    Extra& x = _extras[si];
    if (!child) {
        x.items.push_back(SequenceItem{at, 0, kNone, std::move(callback)});
        s->duration = std::max(s->duration, at);
        return;
    }
    Core* cc = Resolve(*child);
    if (!cc) return;
    bool cycle = false;
    // Walks from the sequence up to its outermost parent. Taking in itself or an ancestor would
    // close a ring, on which ReleaseTree and the walks up through parent never end.
    for (uint32_t p = si; p != kNone; p = _cores[p].parent) cycle = cycle || p == child->_index;
    if (cycle || (cc->flags & Nested) || cc->position >= 0) {
        Log::Warning("Tween: only a fresh tween that is in no sequence can be added to a sequence");
        return;
    }
    cc->flags |= Nested;
    cc->parent = si;
    if (cc->loops < 0) cc->loops = 1;
    // Fixed at this moment: a delay of 0.5 and 3 loops of 1 second make 3.5. Placed at 2, that
    // stretches the sequence to at least 5.5.
    const float span = cc->delay + cc->duration * static_cast<float>(std::max(1, cc->loops));
    x.items.push_back(SequenceItem{at, span, child->_index, {}});
    s->duration = std::max(s->duration, at + span);
    if (setsJoin) x.lastInsert = at;
    _needsCompaction = true;  // the child leaves the list of standalone tweens
}

}  // namespace engine
