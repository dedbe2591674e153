#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

// Identifies a subscription made with a callable.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {

// A member function pointer as comparable bytes, to find a subscription again.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M>
MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}

inline uint64_t NextSubscriptionId() {
    static uint64_t next = 0;
    return ++next;
}

// The lifetime a subscriber brings along: a scene object's (a component, or an interface
// of one), else none.
template <class Owner>
LifetimeToken LifetimeOf(const Owner* owner) {
    if constexpr (std::is_base_of_v<Object, Owner>) {
        return owner->lifetime();
    } else if constexpr (std::is_polymorphic_v<Owner>) {
        auto* object = dynamic_cast<const Object*>(owner);
        return object ? object->lifetime() : LifetimeToken();
    } else {
        return {};
    }
}

// Who made a subscription: its address, and for a scene object (or an interface of one)
// its lifetime as well, so that an object later made at a destroyed one's address is
// another owner: it neither removes nor takes over what the destroyed one subscribed.
// An owner that is not a scene object is known by its address alone.
struct OwnerId {
    const void* address = nullptr;
    LifetimeToken lifetime;  // empty for owners that are not scene objects

    bool operator==(const OwnerId&) const = default;
};

template <class Owner>
OwnerId OwnerIdOf(const Owner* owner) {
    return OwnerId{owner, LifetimeOf(owner)};
}

// The handler list behind Event and the signal bus. Raising iterates a snapshot in
// subscription order, so handlers may subscribe or unsubscribe during a raise; the
// snapshot is only copied when the list changes while a raise holds it, so raising an
// unchanged list never allocates. A subscription that brought a lifetime is skipped once
// that lifetime has ended, and forgotten at the next change of the list.
template <class... Args>
class SubscriberList {
public:
    using Handler = std::function<void(Args...)>;

    // Without an owner (an empty OwnerId) the subscription is removed by its token only;
    // lifetime ends it either way (an owner's own, or one the caller brings along).
    EventToken Add(OwnerId owner, const MethodKey& method, LifetimeToken lifetime, Handler handler) {
        EventToken token{NextSubscriptionId()};
        std::vector<Entry>& list = Mutable();
        std::erase_if(list, [](const Entry& e) { return e.lifetime.HasEnded(); });
        list.push_back(Entry{token.id, std::move(owner), method, std::move(lifetime), std::move(handler)});
        return token;
    }

    void RemoveToken(EventToken token) {
        RemoveFirst([&](const Entry& e) { return e.id == token.id; });
    }
    // One subscription of this owner and method (the first made), as one Subscribe added.
    void RemoveMethod(const OwnerId& owner, const MethodKey& method) {
        RemoveFirst([&](const Entry& e) { return e.owner == owner && e.method == method; });
    }
    // Every subscription of this owner.
    void RemoveOwner(const OwnerId& owner) {
        if (!Contains([&](const Entry& e) { return e.owner == owner; })) return;
        std::erase_if(Mutable(), [&](const Entry& e) { return e.owner == owner || e.lifetime.HasEnded(); });
    }

    void Clear() { _entries.reset(); }

    void Invoke(Args... args) const {
        if (!_entries || _entries->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        // What a handler starts is its subscriber's, not the raiser's (a tween a service
        // starts on a click must not end with the button).
        StartedBy starter(static_cast<const LifetimeToken*>(nullptr));
        for (const Entry& e : *snapshot) {
            // Checked per call: an earlier handler may have ended a later subscriber.
            if (e.lifetime.HasEnded()) continue;
            starter.Rename(&e.lifetime);
            e.handler(args...);
        }
    }

    // Subscriptions whose owner still exists.
    size_t Count() const {
        if (!_entries) return 0;
        size_t n = 0;
        for (const Entry& e : *_entries) n += e.lifetime.HasEnded() ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        OwnerId owner;
        MethodKey method;
        LifetimeToken lifetime;  // empty: lives as long as the list
        Handler handler;
    };

    // The list to change; copied first when a raise is iterating it.
    std::vector<Entry>& Mutable() {
        if (!_entries) {
            _entries = std::make_shared<std::vector<Entry>>();
        } else if (_entries.use_count() > 1) {
            _entries = std::make_shared<std::vector<Entry>>(*_entries);
        }
        return *_entries;
    }

    template <class Pred>
    bool Contains(Pred pred) const {
        if (!_entries) return false;
        for (const Entry& e : *_entries)
            if (pred(e)) return true;
        return false;
    }

    template <class Pred>
    void RemoveFirst(Pred pred) {
        if (!Contains(pred)) return;
        std::vector<Entry>& list = Mutable();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (pred(*it)) {
                list.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

}  // namespace detail
}  // namespace engine
