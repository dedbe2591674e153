#pragma once

namespace engine::di {

// Life-cycle hooks of a context. They reach a bound instance only when it is bound with
// its interfaces, or registered for that one hook; each runs in binding order.

// Start hook: once, after the whole context is built and its scene injected.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Per-frame hook: every frame after the components' Update, application context first.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Dispose hook: when the context is destroyed, before its scene's objects go.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Late-dispose hook: after every dispose hook of the context.
class ILateDisposable {
public:
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

enum class Hook { Start, Tick, Dispose, LateDispose, Count };

}  // namespace engine::di
