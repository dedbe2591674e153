#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies a subscription made with a callable.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

// Multicast callback list. Raising iterates a snapshot in subscription order, so handlers
// may subscribe or unsubscribe during a raise; the snapshot is only copied when the list
// changes while a raise holds it, so raising an unchanged list never allocates.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token{NextId()};
        Mutable().push_back(Entry{token.id, nullptr, {}, std::move(handler)});
        return token;
    }

    template <class Owner, class R, class... P>
    void Subscribe(Owner* owner, R (Owner::*method)(P...)) {
        Entry e{NextId(), owner, MethodKey(method),
                [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }};
        Mutable().push_back(std::move(e));
    }

    void Unsubscribe(EventToken token) {
        RemoveIf([&](const Entry& e) { return e.id == token.id; });
    }

    template <class Owner, class R, class... P>
    void Unsubscribe(Owner* owner, R (Owner::*method)(P...)) {
        auto key = MethodKey(method);
        RemoveIf([&](const Entry& e) { return e.owner == owner && e.method == key; });
    }

    // Removes every subscription made with this owner.
    void UnsubscribeAll(const void* owner) {
        RemoveIf([&](const Entry& e) { return e.owner == owner; });
    }

    void Clear() { _entries.reset(); }

    void Invoke(Args... args) const {
        if (!_entries || _entries->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t Count() const { return _entries ? _entries->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        uint64_t id;
        const void* owner;
        Key method;
        Handler handler;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }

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
    void RemoveIf(Pred pred) {
        if (!_entries) return;
        auto& list = Mutable();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (pred(*it)) {
                list.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> _entries;
};

// Unsubscribes on destruction; keep one per callable subscription a component makes.
class ScopedConnection {
public:
    ScopedConnection() = default;
    template <class... Args>
    ScopedConnection(Event<Args...>& event, EventToken token)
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
