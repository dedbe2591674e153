#pragma once
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "packages/userprofile/OrderedMap.h"

namespace com::velmoor::userprofile {

// C++ cannot have a class and a class template of one name, so the non-generic root is
// the all-void instance: SerializableDictionaryBase<> (with its nested Storage) is the
// root, SerializableDictionaryBase<TKey, TValue, TValueStorage> the generic map.
template <class TKey = void, class TValue = void, class TValueStorage = void>
class SerializableDictionaryBase;

template <>
class SerializableDictionaryBase<void, void, void> {
public:
    virtual ~SerializableDictionaryBase() = default;

    // Base of the per-slot boxes a dictionary may keep its values in.
    class Storage {
    public:
        virtual ~Storage() = default;
    };
};

// A full map that a serializer knowing only arrays can store: before writing, its entries
// go into the parallel arrays m_Keys and m_Values; after reading, the arrays are turned
// back into the map. The JSON of save files writes the map itself, never the arrays.
template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase : public SerializableDictionaryBase<> {
public:
    class Dictionary : public OrderedMap<TKey, TValue> {
    public:
        using OrderedMap<TKey, TValue>::OrderedMap;
        Dictionary() = default;
        Dictionary(const OrderedMap<TKey, TValue>& other) : OrderedMap<TKey, TValue>(other) {}
    };

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(const OrderedMap<TKey, TValue>& dictionary)
        : m_Dictionary(dictionary) {}

    // Replaces the content with map's pairs; a later duplicate key overwrites an earlier one.
    template <class Map>
    void CopyFrom(const Map& map) {
        m_Dictionary.Clear();
        for (const auto& [key, value] : map) m_Dictionary.Set(key, value);
    }

    // Map operations, carried out on the inner map with their usual meaning.
    const TValue& Get(const TKey& key) const { return m_Dictionary.Get(key); }
    TValue& Get(const TKey& key) { return m_Dictionary.Get(key); }
    void Set(const TKey& key, TValue value) { m_Dictionary.Set(key, std::move(value)); }
    void Add(const TKey& key, TValue value) { m_Dictionary.Add(key, std::move(value)); }
    bool ContainsKey(const TKey& key) const { return m_Dictionary.ContainsKey(key); }
    bool Remove(const TKey& key) { return m_Dictionary.Remove(key); }
    bool TryGetValue(const TKey& key, TValue& value) const { return m_Dictionary.TryGetValue(key, value); }
    const TValue* Find(const TKey& key) const { return m_Dictionary.Find(key); }
    TValue* Find(const TKey& key) { return m_Dictionary.Find(key); }
    size_t Count() const { return m_Dictionary.Count(); }
    std::vector<TKey> Keys() const { return m_Dictionary.Keys(); }
    std::vector<TValue> Values() const { return m_Dictionary.Values(); }
    void Clear() { m_Dictionary.Clear(); }
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, size_t index) const {
        m_Dictionary.CopyTo(array, index);
    }
    bool IsReadOnly() const { return m_Dictionary.IsReadOnly(); }
    auto begin() const { return m_Dictionary.begin(); }
    auto end() const { return m_Dictionary.end(); }

    // Before the array serializer writes: the entries, in enumeration order, as two arrays.
    void OnBeforeSerialize() {
        const size_t n = m_Dictionary.Count();
        m_Keys.emplace(n);
        m_Values.emplace(n);
        size_t i = 0;
        for (const auto& [key, value] : m_Dictionary) {
            (*m_Keys)[i] = key;
            SetValue(*m_Values, i, value);
            ++i;
        }
    }

    // After the array serializer has read: the arrays become the map (a repeated key keeps
    // its last value) and are dropped. Arrays that are missing or of unequal length are
    // left as read and the map is not touched.
    void OnAfterDeserialize() {
        if (!m_Keys || !m_Values || m_Keys->size() != m_Values->size()) return;
        m_Dictionary.Clear();
        for (size_t i = 0; i < m_Keys->size(); ++i) m_Dictionary.Set((*m_Keys)[i], GetValue(*m_Values, i));
        m_Keys.reset();
        m_Values.reset();
    }

    // What the array serializer stores; empty outside its two notifications.
    std::optional<std::vector<TKey>> m_Keys;
    std::optional<std::vector<TValueStorage>> m_Values;

protected:
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, size_t i) const = 0;
    virtual void SetValue(std::vector<TValueStorage>& storage, size_t i, const TValue& value) const = 0;

    Dictionary m_Dictionary;
};

}  // namespace com::velmoor::userprofile
