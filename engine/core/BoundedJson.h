#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BoundedFile.h"

namespace engine {

// Text that is not JSON, or JSON nested deeper than allowed. what() says which, without
// the file's name: the caller's error adds it.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parse that stopped because the game is quitting (see ParseBoundedJson's stopOnQuit):
// nothing is wrong with the text, it was only not read to its end.
class JsonParseStopped : public std::runtime_error {
public:
    JsonParseStopped() : std::runtime_error("reading stopped: the game is quitting") {}
};

namespace detail {

// Builds the document itself instead of nlohmann's DOM parser: that one inserts every
// member of an ordered_json object through a linear search for its key, so an object
// of n members took n^2 steps. Here a large object finds duplicate keys through an index
// (the last value of a repeated key wins, at the place of its first, as before).
template <class BasicJson>
class BoundedJsonBuilder {
public:
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;
    using object_t = typename BasicJson::object_t;
    using array_t = typename BasicJson::array_t;

    BoundedJsonBuilder(int maxDepth, bool stopOnQuit) : _maxDepth(maxDepth), _stopOnQuit(stopOnQuit) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Put(value) != nullptr; }
    bool string(string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(binary_t& value) { return Put(BasicJson::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(BasicJson::value_t::object); }
    bool start_array(std::size_t) { return Open(BasicJson::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& name) {
        Frame& top = _open.back();
        auto& members = top.value->template get_ref<object_t&>();
        if constexpr (kOrdered) {
            auto& list = static_cast<typename object_t::Container&>(members);
            if (auto found = top.Find(list, name)) {
                _member = &list[*found].second;
                return true;
            }
            list.emplace_back(name, nullptr);
            top.Added(list, list.size() - 1);
            _member = &list.back().second;
        } else {
            _member = &members[std::move(name)];
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        _error = error.what();
        if (auto bracket = _error.find("] "); bracket != std::string::npos)
            _error = _error.substr(bracket + 2);
        return false;
    }

    BasicJson& Result() { return _root; }
    const std::string& Error() const { return _error; }
    bool Stopped() const { return _stopped; }

private:
    static constexpr bool kOrdered = std::is_same_v<BasicJson, nlohmann::ordered_json>;
    // Below this many members a linear search is cheaper than keeping an index.
    static constexpr std::size_t kIndexFrom = 32;

    struct Frame {
        BasicJson* value;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;

        template <class List>
        std::optional<std::size_t> Find(const List& list, const string_t& name) const {
            if (index) {
                auto it = index->find(name);
                return it == index->end() ? std::nullopt : std::optional<std::size_t>(it->second);
            }
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].first == name) return i;
            return std::nullopt;
        }
        template <class List>
        void Added(const List& list, std::size_t at) {
            if (list.size() < kIndexFrom) return;
            if (!index) {
                index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < list.size(); ++i) index->emplace(list[i].first, i);
            } else {
                index->emplace(list[at].first, at);
            }
        }
    };

    // Values between two looks at the quit request: a few hundred microseconds of parsing.
    static constexpr std::size_t kValuesPerQuitCheck = 4096;

    template <class Value>
    BasicJson* Put(Value&& value) {
        if (_stopOnQuit && ++_values % kValuesPerQuitCheck == 0 && Application::quitRequested()) {
            _stopped = true;
            return nullptr;
        }
        if (_open.empty()) {
            _root = BasicJson(std::forward<Value>(value));
            return &_root;
        }
        BasicJson& top = *_open.back().value;
        if (top.is_array()) {
            auto& items = top.template get_ref<array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *_member = BasicJson(std::forward<Value>(value));
        return _member;
    }

    bool Open(typename BasicJson::value_t kind) {
        if (static_cast<int>(_open.size()) >= _maxDepth) {
            _error = "objects and arrays are nested deeper than the limit of " + std::to_string(_maxDepth);
            return false;
        }
        BasicJson* opened = Put(BasicJson(kind));
        if (!opened) return false;
        _open.push_back(Frame{opened, nullptr});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    int _maxDepth;
    bool _stopOnQuit;
    bool _stopped = false;
    std::size_t _values = 0;
    BasicJson _root;
    std::vector<Frame> _open;
    BasicJson* _member = nullptr;
    std::string _error;
};

}  // namespace detail

// Parses text as one JSON document in time linear in its length, refusing nesting deeper
// than maxDepth. Throws JsonParseError. With stopOnQuit, a parse that sees the quit request
// (Application::quitRequested) stops there and throws JsonParseStopped.
template <class BasicJson>
BasicJson ParseBoundedJson(std::string_view text, bool allowComments, int maxDepth = FileLimits::kJsonDepth,
                           bool stopOnQuit = false) {
    detail::BoundedJsonBuilder<BasicJson> builder(maxDepth, stopOnQuit);
    const bool parsed =
        BasicJson::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                             /*strict=*/true, allowComments);
    if (builder.Stopped()) throw JsonParseStopped();
    if (!parsed) throw JsonParseError(builder.Error().empty() ? "invalid JSON" : builder.Error());
    return std::move(builder.Result());
}

}  // namespace engine
