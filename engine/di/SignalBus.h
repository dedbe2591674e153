#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/DiError.h"
#include "engine/di/TypeInfo.h"

namespace engine::di {

// Typed signals of one context. Each signal type is declared first (an installer does
// it); firing calls every subscriber at once, in subscription order, over a snapshot so
// handlers may subscribe or unsubscribe while it runs. Handlers are identified as the
// engine's events identify them: owner + member function, or the returned token.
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
        Entry e{NextId(), nullptr, {}, Adapt<S>(std::move(handler))};
        EventToken token{e.id};
        Mutable(Declared<S>("subscribe to")).push_back(std::move(e));
        return token;
    }
    // owner->method() or owner->method(const S&).
    template <class S, class Owner, class R, class... P>
    void Subscribe(Owner* owner, R (Owner::*method)(P...)) {
        Entry e{NextId(), owner, MethodKey(method), [owner, method](const void* signal) {
                    if constexpr (sizeof...(P) == 0) {
                        (void)signal;
                        (owner->*method)();
                    } else {
                        (owner->*method)(*static_cast<const S*>(signal));
                    }
                }};
        Mutable(Declared<S>("subscribe to")).push_back(std::move(e));
    }

    template <class S>
    void Unsubscribe(EventToken token) {
        RemoveFirst(Declared<S>("unsubscribe from"), [&](const Entry& e) { return e.id == token.id; });
    }
    template <class S, class Owner, class R, class... P>
    void Unsubscribe(Owner* owner, R (Owner::*method)(P...)) {
        auto key = MethodKey(method);
        RemoveFirst(Declared<S>("unsubscribe from"),
                    [&](const Entry& e) { return e.owner == owner && e.method == key; });
    }

    template <class S>
    void Fire() {
        Fire(S{});
    }
    template <class S>
    void Fire(const S& signal) {
        Channel& channel = Declared<S>("fire");
        if (!channel.entries || channel.entries->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = channel.entries;
        for (const Entry& e : *snapshot) e.call(&signal);
    }

    template <class S>
    size_t SubscriberCount() const {
        auto it = _channels.find(TypeOf<S>());
        return it == _channels.end() || !it->second.entries ? 0 : it->second.entries->size();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        uint64_t id;
        const void* owner;
        Key method;
        std::function<void(const void*)> call;
    };
    struct Channel {
        std::shared_ptr<std::vector<Entry>> entries;
    };

    template <class S, class F>
    static std::function<void(const void*)> Adapt(F handler) {
        if constexpr (std::is_invocable_v<F&, const S&>) {
            return [h = std::move(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        } else {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes no argument or the signal");
            return [h = std::move(handler)](const void*) mutable { h(); };
        }
    }

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class S>
    Channel& Declared(const char* action) {
        auto it = _channels.find(TypeOf<S>());
        if (it == _channels.end()) throw Undeclared(TypeOf<S>(), action);
        return it->second;
    }

    static SignalError Undeclared(const TypeInfo* signal, const char* action);
    static uint64_t NextId();
    static std::vector<Entry>& Mutable(Channel& channel);

    template <class Pred>
    static void RemoveFirst(Channel& channel, Pred pred) {
        if (!channel.entries) return;
        auto& list = Mutable(channel);
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (pred(*it)) {
                list.erase(it);
                return;
            }
        }
    }

    std::unordered_map<const TypeInfo*, Channel> _channels;
};

}  // namespace engine::di
