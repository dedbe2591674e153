/*
 * Completes the serializable map by saying how one value enters and leaves a slot of the values
 * array. The base class drives the conversion: it calls SetValue for each entry before writing and
 * GetValue for each slot after reading. Which of the two maps is used depends on whether a storage
 * type is given.
 */
#pragma once
#include <type_traits>

#include "packages/userprofile/SerializableDictionaryBase.h"

namespace com::velmoor::userprofile {

// As with the base: SerializableDictionary<> holds the nested Storage<T>,
// SerializableDictionary<TKey, TValue> keeps values in its array directly, and
// SerializableDictionary<TKey, TValue, TValueStorage> boxes each in a Storage<TValue>.
template <class TKey = void, class TValue = void, class TValueStorage = void>
class SerializableDictionary;

template <>
class SerializableDictionary<void, void, void> {
public:
    template <class T>
    class Storage : public SerializableDictionaryBase<>::Storage {
    public:
        // Value-initialised, so a number in a new box starts at 0.
        T data{};
    };
};

template <class TKey, class TValue>
class SerializableDictionary<TKey, TValue, void> : public SerializableDictionaryBase<TKey, TValue, TValue> {
    using Base = SerializableDictionaryBase<TKey, TValue, TValue>;

public:
    using Base::Base;
    // Inheriting the base constructors does not bring in the default one, so it is stated here.
    SerializableDictionary() = default;

protected:
    // The index is not checked; the base stays below the array's size.
    TValue GetValue(const std::vector<TValue>& storage, size_t i) const override { return storage[i]; }
    void SetValue(std::vector<TValue>& storage, size_t i, const TValue& value) const override {
        storage[i] = value;
    }
};

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
    // Ensures that each box has the data member used below.
    static_assert(std::is_base_of_v<SerializableDictionary<>::Storage<TValue>, TValueStorage>,
                  "the storage class derives from SerializableDictionary<>::Storage<TValue>");
    using Base = SerializableDictionaryBase<TKey, TValue, TValueStorage>;

public:
    using Base::Base;
    SerializableDictionary() = default;

protected:
    TValue GetValue(const std::vector<TValueStorage>& storage, size_t i) const override {
        return storage[i].data;
    }
    void SetValue(std::vector<TValueStorage>& storage, size_t i, const TValue& value) const override {
        // Starting from a new box keeps members added by a derived storage from carrying over from
        // the slot's earlier content.
        storage[i] = TValueStorage{};
        storage[i].data = value;
    }
};

}  // namespace com::velmoor::userprofile
