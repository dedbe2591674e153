#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace com::velmoor::analytics {

// A parameter value; monostate is a missing (null) value.
using ParameterValue = std::variant<std::monostate, int32_t, float, bool, std::string>;

// An event's parameters, enumerated in insertion order.
class ParameterMap {
public:
    using Entry = std::pair<std::string, ParameterValue>;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Add(e.first, e.second);
    }

    // Throws std::invalid_argument when the key is already there.
    void Add(const std::string& key, ParameterValue value) {
        if (Find(key))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        _entries.emplace_back(key, std::move(value));
    }
    const ParameterValue* Find(const std::string& key) const {
        for (const Entry& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }

    size_t Count() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

// Maps are shared, not copied, on their way to the networks; null stands for "no map".
using ParameterMapRef = std::shared_ptr<const ParameterMap>;

}  // namespace com::velmoor::analytics
