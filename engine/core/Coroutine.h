/*
 * Gives the compiler the library half of coroutines: a way from a return type to its promise,
 * handles that resume or destroy a frame, and the two basic awaiters. A handle is one raw frame
 * pointer that owns nothing, so copies are cheap, and destroying the frame through one leaves the
 * others dangling. The typed handle adds only the conversion between frame and promise, and adds
 * no data to the untyped one.
 */
#pragma once
// The standard coroutine types. Most standard libraries ship <coroutine>; the one the browser
// build compiles against (emscripten's libc++) has only the pre-standard
// <experimental/coroutine>, so there the same types are written here over clang's
// __builtin_coro_* intrinsics, in namespace std where the compiler looks for them.
#if !defined(__EMSCRIPTEN__)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <type_traits>

namespace std {

template <class R, class... Args>
struct coroutine_traits {};

// Chosen only when R has a nested promise_type. Other return types fall back to the empty primary
// template, so asking about them is no hard error inside the traits.
template <class R, class... Args>
requires requires {
    typename R::promise_type;
}
struct coroutine_traits<R, Args...> {
    using promise_type = typename R::promise_type;
};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        _frame = nullptr;
        return *this;
    }
    constexpr void* address() const noexcept { return _frame; }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle h;
        h._frame = frame;
        return h;
    }
    constexpr explicit operator bool() const noexcept { return _frame != nullptr; }
    // The frame must exist and be suspended: done, resume and destroy all pass the pointer on
    // without a null check.
    bool done() const { return __builtin_coro_done(_frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(_frame); }
    void destroy() const { __builtin_coro_destroy(_frame); }

protected:
    void* _frame = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_promise(Promise& promise) {
        coroutine_handle h;
        // The last argument gives the direction: true goes from promise back to frame, false in
        // promise() from frame to promise. Both must pass the same alignment, because it decides
        // the offset between the two.
        h._frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return h;
    }
    // Hides the base version, which would return an untyped handle without promise().
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle h;
        h._frame = frame;
        return h;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(this->_frame, alignof(Promise), false));
    }
};

inline bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

struct noop_coroutine_promise {};

template <>
struct coroutine_handle<noop_coroutine_promise> : coroutine_handle<void> {
    // These hide the base members: a no-op handle is never null or done, and resuming or
    // destroying it does nothing.
    constexpr explicit operator bool() const noexcept { return true; }
    constexpr bool done() const noexcept { return false; }
    constexpr void operator()() const noexcept {}
    constexpr void resume() const noexcept {}
    constexpr void destroy() const noexcept {}
    noop_coroutine_promise& promise() const noexcept {
        return *static_cast<noop_coroutine_promise*>(
            __builtin_coro_promise(this->_frame, alignof(noop_coroutine_promise), false));
    }

private:
    friend coroutine_handle noop_coroutine() noexcept;
    coroutine_handle() noexcept { this->_frame = __builtin_coro_noop(); }
};

using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;

inline noop_coroutine_handle noop_coroutine() noexcept {
    return noop_coroutine_handle();
}

struct suspend_never {
    // Ready at once, so the coroutine runs on without suspending; suspend_always answers false and
    // gives control back to its caller or resumer.
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

template <class Promise>
struct hash<coroutine_handle<Promise> > {
    size_t operator()(const coroutine_handle<Promise>& h) const noexcept {
        // Hashes the address, which is also what operator== compares, so equal handles get equal
        // hashes.
        return hash<void*>()(h.address());
    }
};

}  // namespace std
#endif
