#pragma once
#include <utility>

#include "engine/core/Event.h"

namespace com::velmoor::userprofile {

// A named value that tells its listeners whenever it is written.
template <class T>
class SavedField {
public:
    explicit SavedField(T value) : _value(std::move(value)) {}
    virtual ~SavedField() = default;
    SavedField(const SavedField&) = delete;
    SavedField& operator=(const SavedField&) = delete;

    const T& Value() const { return _value; }
    // Raises OnValueChanged on every write, also when the value does not change.
    void SetValue(T value) {
        _value = std::move(value);
        OnValueChanged.Invoke(_value);
    }

    engine::Event<engine::OwnedBy<SavedField>, T> OnValueChanged;

private:
    T _value;
};

}  // namespace com::velmoor::userprofile
