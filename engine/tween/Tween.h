#pragma once
#include <cstdint>
#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,  // every loop starts again from the start values
    Yoyo,     // every other loop plays backwards (single tweens; sequences restart)
};

// Weak handle to a tween kept by the tween manager. Cheap to copy; reads as inactive once
// the tween completed, was killed, or its owner ended, and a stale handle never reaches
// a newer tween that reuses the slot. Setters are meant to be chained right after the
// tween is made (they take effect at its first update); on an inactive handle they do
// nothing.
class Tween {
public:
    Tween() = default;

    // Exists and has neither completed nor been killed (a delayed or paused one counts).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Length in seconds, delay excluded; with includeLoops, times the loop count
    // (endless loops report one loop).
    float Duration(bool includeLoops = true) const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0: endless. A tween nested in a sequence plays its loops once per pass of
    // the sequence, and endless loops there count as one.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances on unscaled (real) time, so it runs while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    // The tween now belongs to the object instead of what started it (by default the
    // component whose code made it, StartingLifetime()): it is dropped when the object is
    // destroyed. Name the owner this way where it is not the starter (a service called
    // from a button links what it starts to its target).
    Tween& SetLink(GameObject& object);
    // Explicit owner lifetime (e.g. the engine's application lifetime for a tween that must
    // survive scene loads).
    Tween& SetOwner(LifetimeToken owner);
    Tween& OnComplete(std::function<void()> callback);
    // Runs whenever the tween ends by completing or by Kill; not when its owner or target
    // is gone (the code it would call may be gone too).
    Tween& OnKill(std::function<void()> callback);
    // After every update that applied a value.
    Tween& OnUpdate(std::function<void()> callback);

    void Pause();
    void Play();
    // Ends the tween; with complete, it first jumps to its end (as Complete does).
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop for endless loops), running the sequence
    // callbacks passed on the way, then OnComplete and OnKill.
    void Complete();

    // A task that finishes when the tween ends: completed, killed, or dropped with its
    // owner or target (check IsActive or your own OnComplete flag if the way matters). It
    // finishes at once for a tween that has already ended. Like every task it belongs to
    // the lifetime current when it is made, and is dropped unresumed if that ends first.
    Task<> AwaitCompletion() const;

    bool operator==(const Tween& other) const = default;

protected:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation, uint32_t serial)
        : _index(index), _generation(generation), _serial(serial) {}
    TweenManager* Manager() const;

    uint32_t _index = 0;
    uint32_t _generation = 0;
    uint32_t _serial = 0;  // which manager made it; 0 for an empty handle
};

// A timeline of tweens, callbacks and intervals, played as one tween. Build it fully
// before its first update (it locks then); a tween added to it must be fresh (not yet
// updated, not in another sequence) and is then driven by the sequence only.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Places the tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Places the tween at the start of the last appended or inserted item (or interval).
    Sequence& Join(const Tween& tween);
    // Places the tween at a time; the timeline grows to fit it.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by seconds.
    Sequence& PrependInterval(float seconds);

    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetLink(GameObject& object) { return Self(Tween::SetLink(object)); }
    Sequence& SetOwner(LifetimeToken owner) { return Self(Tween::SetOwner(std::move(owner))); }
    Sequence& OnComplete(std::function<void()> cb) { return Self(Tween::OnComplete(std::move(cb))); }
    Sequence& OnKill(std::function<void()> cb) { return Self(Tween::OnKill(std::move(cb))); }
    Sequence& OnUpdate(std::function<void()> cb) { return Self(Tween::OnUpdate(std::move(cb))); }
    // A sequence plays its timeline linearly; ease the tweens inside it instead.
    Sequence& SetEase(Ease) = delete;

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint32_t generation, uint32_t serial) : Tween(index, generation, serial) {}
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine
