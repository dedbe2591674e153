#pragma once
#include <type_traits>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/di/DiError.h"
#include "engine/di/TypeInfo.h"

namespace engine::di {

// Typed signals of one context. Each signal type is declared first (an installer does
// it); firing calls every subscriber at once, in subscription order, over a snapshot so
// handlers may subscribe or unsubscribe while it runs. Handlers are identified as the
// engine's events identify them (owner + member function, or the returned token), and as
// there a subscription made by a scene object ends with it.
class SignalBus {
public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class S>
    void DeclareSignal() {
        _channels.try_emplace(TypeOf<S>());
    }
    template <class S>
    bool IsDeclared() const {
        return _channels.count(TypeOf<S>()) != 0;
    }

    // handler() or handler(const S&).
    template <class S, class F>
    EventToken Subscribe(F handler) {
        return Declared<S>("subscribe to").Add({}, {}, {}, Adapt<S>(std::move(handler)));
    }
    // A handler that ends with the caller's lifetime, as Event's does.
    template <class S, class F>
    EventToken Subscribe(LifetimeToken lifetime, F handler) {
        return Declared<S>("subscribe to").Add({}, {}, std::move(lifetime), Adapt<S>(std::move(handler)));
    }
    // owner->method() or owner->method(const S&).
    template <class S, class Owner, class R, class... P>
    void Subscribe(Owner* owner, R (Owner::*method)(P...)) {
        Declared<S>("subscribe to")
            .Add(engine::detail::OwnerIdOf(owner), engine::detail::KeyOf(method),
                 engine::detail::LifetimeOf(owner), [owner, method](const void* signal) {
                     if constexpr (sizeof...(P) == 0) {
                         (void)signal;
                         (owner->*method)();
                     } else {
                         (owner->*method)(*static_cast<const S*>(signal));
                     }
                 });
    }

    template <class S>
    void Unsubscribe(EventToken token) {
        Declared<S>("unsubscribe from").RemoveToken(token);
    }
    // One subscription of this owner and method (subscribed twice, it needs two calls).
    template <class S, class Owner, class R, class... P>
    void Unsubscribe(Owner* owner, R (Owner::*method)(P...)) {
        Declared<S>("unsubscribe from")
            .RemoveMethod(engine::detail::OwnerIdOf(owner), engine::detail::KeyOf(method));
    }
    // Every subscription of this owner, to any signal (this object, not an earlier one
    // destroyed at the same address).
    template <class Owner>
    void UnsubscribeAll(const Owner* owner) {
        const engine::detail::OwnerId id = engine::detail::OwnerIdOf(owner);
        for (auto& [type, channel] : _channels) channel.RemoveOwner(id);
    }

    template <class S>
    void Fire() {
        Fire(S{});
    }
    template <class S>
    void Fire(const S& signal) {
        Declared<S>("fire").Invoke(&signal);
    }

    // Subscriptions whose owner still exists.
    template <class S>
    size_t SubscriberCount() const {
        auto it = _channels.find(TypeOf<S>());
        return it == _channels.end() ? 0 : it->second.Count();
    }

private:
    using Channel = engine::detail::SubscriberList<const void*>;

    template <class S, class F>
    static Channel::Handler Adapt(F handler) {
        if constexpr (std::is_invocable_v<F&, const S&>) {
            return [h = std::move(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        } else {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes no argument or the signal");
            return [h = std::move(handler)](const void*) mutable { h(); };
        }
    }

    template <class S>
    Channel& Declared(const char* action) {
        auto it = _channels.find(TypeOf<S>());
        if (it == _channels.end()) throw Undeclared(TypeOf<S>(), action);
        return it->second;
    }

    static SignalError Undeclared(const TypeInfo* signal, const char* action);

    std::unordered_map<const TypeInfo*, Channel> _channels;
};

}  // namespace engine::di
