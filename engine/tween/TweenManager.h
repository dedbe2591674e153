#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a tween drives, as an up-to-four-float value (a float in x, a Vector3 in xyz, a
// Color in rgba, a quaternion as xyzw).
struct TweenPlug {
    // Reads the start value into from; may also derive the end value from it (shortest
    // Euler turns, look-at). Returns false when the target is gone.
    std::function<bool(Vector4& from, Vector4& to)> start;
    // Applies a value; returns false when the target is gone.
    std::function<bool(const Vector4& value)> apply;
    // Interpolate as quaternions (spherical) instead of component-wise.
    bool rotation = false;
};

// Keeps and advances every tween: an engine module, made on first use. Tweens advance in
// the frame's tween phase, on scaled or unscaled time; new ones settle (take their start
// values, zero time) just before render. Storage is a pool of slots in fixed-size chunks
// (addresses stay put while callbacks make new tweens), walked in creation order through
// a dense list of slot indices; an update allocates nothing.
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    // The running engine's manager (made on first use). Throws without an engine.
    static TweenManager& Instance();
    // The manager a handle made by serial belongs to, if it still exists.
    static TweenManager* Find(uint32_t serial);

    Tween Create(TweenPlug plug, const Vector4& to, float duration);
    Sequence CreateSequence();

    // Tweens not nested in a sequence and not yet ended.
    size_t ActiveCount() const;
    // Calls listener once when the tween ends for any reason (completed, killed, owner or
    // target gone), or at once if it already has. For awaiting completion.
    void OnEnd(const Tween& tween, std::function<void()> listener);

    // Frame hooks (public for benchmarks that drive the manager without a full frame).
    void Update(float deltaTime, float unscaledDeltaTime);
    void Settle();

private:
    friend class Tween;
    friend class Sequence;

    static constexpr uint32_t kNone = UINT32_MAX;

    enum Flag : uint16_t {
        Started = 1 << 0,  // start values taken
        Unscaled = 1 << 1,
        Paused = 1 << 2,
        Nested = 1 << 3,  // driven by a parent sequence
        IsSequence = 1 << 4,
        Rotation = 1 << 5,  // quaternion interpolation
        TargetGone = 1 << 6,
        DoneInLoop = 1 << 7,  // nested: reached its end in the parent's current pass
        HasOnUpdate = 1 << 8,
        Finished = 1 << 9,  // completed, killed or dropped; the slot frees at the next compaction
        Free = 1 << 10,
    };

    // Read on every update; kept small, as a pass over many tweens is bound by memory.
    struct Core {
        LifetimeToken owner;
        std::function<bool(const Vector4&)> apply;
        Vector4 from{0}, to{0};
        double position = -1;   // seconds since its first update, delay included; < 0 before it
        float invDuration = 0;  // 1 / duration, set when it starts (no division per update)
        // Below this many played seconds an update needs no loop bookkeeping and does not
        // complete (the fast path of Update).
        float plainUntil = 0;
        float duration = 0;  // one loop; for sequences the timeline length
        float delay = 0;
        int32_t loops = 1;  // < 0: endless
        uint32_t generation = 1;
        uint32_t parent = kNone;
        uint16_t flags = 0;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
    };
    struct SequenceItem {
        float start = 0;
        float span = 0;          // 0 for callbacks
        uint32_t child = kNone;  // kNone for callbacks
        std::function<void()> callback;
    };
    // Touched when a tween starts, ends, or calls back.
    struct Extra {
        std::function<bool(Vector4&, Vector4&)> start;
        std::function<void()> onComplete, onKill, onUpdate;
        std::vector<SequenceItem> items;
        float lastInsert = 0;  // where Join places the next item
        std::vector<std::function<void()>> endListeners;
    };

    // Slots in chunks of fixed size so references stay valid while the pool grows.
    template <class T>
    class ChunkedPool {
    public:
        static constexpr uint32_t kShift = 10, kChunk = 1u << kShift;
        T& operator[](uint32_t i) { return _chunks[i >> kShift][i & (kChunk - 1)]; }
        const T& operator[](uint32_t i) const { return _chunks[i >> kShift][i & (kChunk - 1)]; }
        uint32_t size() const { return _size; }
        uint32_t Grow() {
            if ((_size & (kChunk - 1)) == 0) _chunks.push_back(std::make_unique<T[]>(kChunk));
            return _size++;
        }

    private:
        std::vector<std::unique_ptr<T[]>> _chunks;
        uint32_t _size = 0;
    };

    uint32_t Allocate();
    void Release(uint32_t i);
    Core* Resolve(const Tween& handle);
    const Core* Resolve(const Tween& handle) const;
    bool OwnerAlive(uint32_t i) const;
    bool IsPending(const Core& c) const { return c.position < 0 && !(c.flags & Finished); }

    // Moves a tween to a position (seconds since its first update, delay included),
    // forward only. May run user callbacks, which may kill or complete any tween.
    void Advance(uint32_t i, double position);
    bool Startup(uint32_t i);
    static void RefreshTiming(Core& c);
    void AdvanceTween(uint32_t i, double t);
    void AdvanceSequence(uint32_t i, double previous, double t);
    void RenderSequence(uint32_t i, double from, double to);
    void Rewind(uint32_t i);
    void Apply(uint32_t i, float progress);
    void LoopEnded(uint32_t i);  // completed (standalone) or done for this pass (nested)
    void Finish(uint32_t i, bool completed);
    void KillChildren(uint32_t i, bool notify);
    void Drop(uint32_t i);
    void NotifyEnd(uint32_t i);
    void ReleaseTree(uint32_t i);
    void CompleteTween(uint32_t i);
    void Compact();

    // Handle operations.
    void AddItem(const Sequence& seq, float at, const Tween* child, std::function<void()> callback,
                 bool setsJoin);
    Core* Editable(const Tween& handle, const char* what);

    static inline TweenManager* s_current = nullptr;
    static inline uint32_t s_nextSerial = 1;
    uint32_t _serial;
    ChunkedPool<Core> _cores;
    ChunkedPool<Extra> _extras;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;  // standalone tweens in creation order (finished ones until compaction)
    bool _needsCompaction = false;
};

}  // namespace engine
