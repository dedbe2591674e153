#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace com::velmoor::userprofile {

// A key-value map that enumerates in insertion order, so a saved map is written in the
// order its entries were made. Missing keys on read and duplicate keys on Add throw.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // Read by key; throws std::out_of_range when there is no entry.
    const V& Get(const K& key) const { return _entries[IndexOrThrow(key)].second; }
    V& Get(const K& key) { return _entries[IndexOrThrow(key)].second; }
    // Write by key: adds the entry or replaces its value.
    void Set(const K& key, V value) {
        if (auto it = _index.find(key); it != _index.end()) {
            _entries[it->second].second = std::move(value);
            return;
        }
        Append(key, std::move(value));
    }
    // Adds a new entry; throws std::invalid_argument when the key exists.
    void Add(const K& key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        Describe(key));
        Append(key, std::move(value));
    }
    bool ContainsKey(const K& key) const { return _index.count(key) != 0; }
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        size_t removed = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        for (auto& [k, i] : _index)
            if (i > removed) --i;
        return true;
    }
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    size_t Count() const { return _entries.size(); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& e : _entries) keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const auto& e : _entries) values.push_back(e.second);
        return values;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    // Copies the entries into array from index on; throws std::out_of_range when they do
    // not fit.
    void CopyTo(std::vector<Entry>& array, size_t index) const {
        if (index > array.size() || array.size() - index < _entries.size())
            throw std::out_of_range(
                "Destination array is not long enough to copy all the items in the collection.");
        for (size_t i = 0; i < _entries.size(); ++i) array[index + i] = _entries[i];
    }
    bool IsReadOnly() const { return false; }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

private:
    static std::string Describe(const K& key) {
        if constexpr (fmt::is_formattable<K>::value)
            return fmt::format("{}", key);
        else
            return "(key)";
    }
    size_t IndexOrThrow(const K& key) const {
        auto it = _index.find(key);
        if (it == _index.end())
            throw std::out_of_range("The given key '" + Describe(key) +
                                    "' was not present in the dictionary.");
        return it->second;
    }
    void Append(const K& key, V value) {
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    std::vector<Entry> _entries;
    std::unordered_map<K, size_t> _index;
};

}  // namespace com::velmoor::userprofile
