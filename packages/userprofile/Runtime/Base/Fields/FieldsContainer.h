#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveJson.h"
#include "packages/userprofile/OrderedMap.h"
#include "packages/userprofile/Runtime/Base/Fields/FieldValueJson.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

// AddField of a key that exists, or GetField of one that does not.
class FieldsContainerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saved fields of one value type under string keys, so a record can carry extra values
// without changing its class. Saved as {"$type", "fields": {"$type", key: field...}}.
template <class TFieldType, class TValueType>
class FieldsContainer {
public:
    FieldsContainer() = default;
    virtual ~FieldsContainer() = default;
    FieldsContainer(const FieldsContainer&) = delete;
    FieldsContainer& operator=(const FieldsContainer&) = delete;

    void AddField(const std::string& key, TValueType value) {
        if (_fields.ContainsKey(key)) throw FieldsContainerException("Container already have field : " + key);
        _fields.Add(key, std::make_unique<TFieldType>(std::move(value)));
    }
    TFieldType& GetField(const std::string& key) const {
        const auto* field = _fields.Find(key);
        if (!field) throw FieldsContainerException("Not found field : " + key);
        return **field;
    }
    bool HasField(const std::string& key) const { return _fields.ContainsKey(key); }

    virtual std::string_view TypeTag() const = 0;

    // The tag of the "fields" map: the map class with its key and value classes.
    static std::string MapTypeTag() {
        return "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[" +
               std::string(TFieldType::kTypeTag) + "]], mscorlib";
    }

    savesystem::Runtime::Base::Json ToJson() const {
        using savesystem::Runtime::Base::SaveJson;
        auto fields = SaveJson::TaggedObject(MapTypeTag());
        for (const auto& [key, field] : _fields) {
            auto entry = SaveJson::TaggedObject(TFieldType::kTypeTag);
            entry["Value"] = FieldValueJson<TValueType>::Write(field->Value());
            SaveJson::AppendMember(fields, key, std::move(entry));
        }
        auto object = SaveJson::TaggedObject(TypeTag());
        object["fields"] = std::move(fields);
        return object;
    }

    // Adds or overwrites the fields a saved container holds; others are kept.
    void Populate(const savesystem::Runtime::Base::Json& object, const std::string& path) {
        using savesystem::Runtime::Base::SaveJson;
        SaveJson::ExpectObject(object, TypeTag(), path);
        auto fields = object.find("fields");
        if (fields == object.end()) return;
        const std::string fieldsPath = SaveJson::Child(path, "fields");
        SaveJson::ExpectObject(*fields, MapTypeTag(), fieldsPath);
        for (const auto& [key, entry] : fields->items()) {
            if (key == "$type") continue;
            const std::string entryPath = SaveJson::Child(fieldsPath, key);
            SaveJson::ExpectObject(entry, TFieldType::kTypeTag, entryPath);
            auto value = entry.find("Value");
            TValueType v = value == entry.end() ? TValueType{}
                                                : FieldValueJson<TValueType>::Read(
                                                      *value, SaveJson::Child(entryPath, "Value"));
            if (auto* existing = _fields.Find(key))
                (*existing)->SetValue(std::move(v));
            else
                _fields.Add(key, std::make_unique<TFieldType>(std::move(v)));
        }
    }

private:
    OrderedMap<std::string, std::unique_ptr<TFieldType>> _fields;
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
