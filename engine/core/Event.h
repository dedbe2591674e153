#pragma once
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/SubscriberList.h"

namespace engine {

// The class that raises an event, named first among its arguments:
//
//     Event<OwnedBy<Button>> onClick;          // only Button raises it
//     Event<OwnedBy<Engine>, bool> focusChanged;
//
// Anyone may subscribe; raising another owner's event does not compile (tests/compile/).
// An interface that owns its events lets its implementations raise them through a
// protected static member of its own:
//
//     protected:
//         static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
template <class Owner>
struct OwnedBy {};

namespace detail {

// Multicast callback list. Raising calls handlers in subscription order over a snapshot,
// so handlers may subscribe or unsubscribe during a raise; raising an unchanged list never
// allocates. A subscription made by a scene object (a component subscribing itself, or a
// callable given its owner) ends with that object: once it is destroyed its handler is
// never called again, whether or not it unsubscribed.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) { return _list.Add({}, {}, {}, std::move(handler)); }
    // A callable that ends with owner; UnsubscribeAll(&owner) removes it too.
    EventToken Subscribe(const Object& owner, Handler handler) {
        return _list.Add(detail::OwnerIdOf(&owner), {}, owner.lifetime(), std::move(handler));
    }
    // A callable that ends with a lifetime of the caller's own (a test's or a helper's
    // scope): once that has ended the handler is never called again, even if the event
    // goes on raising (during the world's teardown, say) after what it captured is gone.
    EventToken Subscribe(LifetimeToken lifetime, Handler handler) {
        return _list.Add({}, {}, std::move(lifetime), std::move(handler));
    }

    template <class Subscriber, class R, class... P>
    void Subscribe(Subscriber* subscriber, R (Subscriber::*method)(P...)) {
        _list.Add(detail::OwnerIdOf(subscriber), detail::KeyOf(method), detail::LifetimeOf(subscriber),
                  [subscriber, method](Args... args) { (subscriber->*method)(std::forward<Args>(args)...); });
    }

    void Unsubscribe(EventToken token) { _list.RemoveToken(token); }

    // One subscription of this subscriber and method (subscribed twice, it needs two calls).
    template <class Subscriber, class R, class... P>
    void Unsubscribe(Subscriber* subscriber, R (Subscriber::*method)(P...)) {
        _list.RemoveMethod(detail::OwnerIdOf(subscriber), detail::KeyOf(method));
    }

    // Removes every subscription made with this subscriber (this object, not an earlier
    // one destroyed at the same address).
    template <class Subscriber>
    void UnsubscribeAll(const Subscriber* subscriber) {
        _list.RemoveOwner(detail::OwnerIdOf(subscriber));
    }

    void Clear() { _list.Clear(); }

    // Subscriptions whose subscriber still exists.
    size_t Count() const { return _list.Count(); }
    bool Empty() const { return Count() == 0; }

protected:
    void Invoke(Args... args) const { _list.Invoke(args...); }
    void operator()(Args... args) const { Invoke(args...); }

private:
    detail::SubscriberList<Args...> _list;
};

}  // namespace detail

// An event seen from its subscribers: they subscribe and unsubscribe, never raise. An
// owner hands its events out as this where the owner's type is not the subscriber's
// business (one accessor over several kinds of owner).
template <class... Args>
using Subscribable = detail::EventList<Args...>;

// An event anyone holding it may raise: only for a shared bus, where raising is the
// point of holding it. Every other event names its owner (below).
template <class... Args>
class Event : public detail::EventList<Args...> {
public:
    using detail::EventList<Args...>::Invoke;
    using detail::EventList<Args...>::operator();
};

// An event only Owner raises.
template <class Owner, class... Args>
class Event<OwnedBy<Owner>, Args...> : public detail::EventList<Args...> {
    friend Owner;
};

// Unsubscribes on destruction; keep one per callable subscription a component makes.
class ScopedConnection {
public:
    ScopedConnection() = default;
    template <class... Args>
    ScopedConnection(detail::EventList<Args...>& event, EventToken token)
        : _disconnect([&event, token] { event.Unsubscribe(token); }) {}
    ScopedConnection(ScopedConnection&& other) noexcept : _disconnect(std::move(other._disconnect)) {
        other._disconnect = nullptr;
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::move(other._disconnect);
            other._disconnect = nullptr;
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }
    void Disconnect() {
        if (_disconnect) _disconnect();
        _disconnect = nullptr;
    }

private:
    std::function<void()> _disconnect;
};

}  // namespace engine
