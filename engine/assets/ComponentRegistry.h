#pragma once
// The type registry behind prefabs, scenes and configuration assets. One registration
// serves loading from JSON, Instantiate (which copies registered fields only) and the
// validator. Register a class in its own .cpp, next to its code:
//
//   #include "engine/assets/ComponentRegistry.h"
//
//   namespace {
//   const engine::ComponentRegistration<HeroSelector> kHeroSelector("HeroSelector", [](auto& type) {
//       type.Field("selected", &HeroSelector::selected);                       // bool, int, float...
//       type.Reference("root", &HeroSelector::root, engine::Propose::SelfOrDescendants);
//       type.Reference("view", &HeroSelector::view, engine::Propose::SelfOrDescendants).Optional();
//       type.Reference("holdable", &HoldManager::holdable, engine::Propose::SelfOrDescendants);  // list
//   });
//   const engine::ConfigRegistration<LevelsOrderConfig> kLevelsOrder("LevelsOrderConfig", [](auto& type) {
//       type.Field("levelsOrder", &LevelsOrderConfig::levelsOrder);           // std::vector<std::string>
//   });
//   const engine::EnumRegistration<GameResourceType> kResourceType("GameResourceType",
//       {{"Coins", GameResourceType::Coins}});
//   }  // namespace
//
// Defaults are the class's own member initialisers: a file only overrides what it states.
//
// Field types (Field):
//   bool, integers, float, double, std::string, registered enums (by name),
//   Vector2/3/4 ([x, y, z]), Color ("#RRGGBBAA", "#RRGGBB" or [r, g, b, a] in 0..1),
//   Quaternion (Euler degrees [x, y, z]), std::vector of any of these,
//   std::shared_ptr<C> for a ConfigAsset subclass C (a path under assets/configs/ or an
//   inline object), PrefabRef<T> (another template by resource path).
//   Property("name", &T::getter, &T::setter) serves values kept behind setters.
//   std::optional<V> of any of these: null or left out keeps it empty.
//
// A value read from a file may have to meet a rule: Property("size", &T::size, &T::SetSize,
// rule), where rule(value) returns what is wrong with it ("" when it may be used). A rejected value is an
// error at the field's JSON pointer and is not taken.
//
// Reference types (Reference): Ref<U> and std::vector<Ref<U>>, where U is GameObject,
// Transform, a component class or an interface a component implements. The JSON value is
// an object path: "Body/Hand" (from the component's object; ".." goes up, "." is the
// object itself) or "/Body/Hand" (from the root of the file: the prefab root, or in a
// scene the root objects by name). The object found gives its first U. An omitted
// reference is proposed by the rule after the whole tree exists; an explicit null leaves
// it empty. A single reference is required unless marked Optional(): it may not stay
// empty. Lists are never required.
//
// Checks (components only): type.Check([](const T& c) { return c.aim ? "" : "no aim"; })
// states what a well-made file keeps but a file may still load without; the component
// copes at run time. The validator reports a failed check with the file and the JSON
// pointer of the entry that placed the component; loading does not fail.
//
// A subclass repeats nothing: type.template Inherits<BaseClass>() takes the registered fields of
// its base. Abstract classes register too (for their fields); they cannot be placed.
// The executables link the engine and game libraries whole, so a registration in a .cpp
// that nothing else references still runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Where the editor looks for an omitted reference. Every rule starts on the component's
// own object; inactive objects count.
enum class Propose {
    None,               // stays empty unless the file sets it
    SameObject,         // the first match on the component's object
    SelfOrDescendants,  // the object, then its descendants depth first (lists: all of them)
    SelfOrAncestors,    // the object, then the nearest ancestor (lists: all of them)
};

// Old object -> copy, for references inside a cloned tree.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

enum class FieldKind { Value, Reference, ReferenceList };

// One registered field. The object pointers are the registered type's root base
// (Component*, ConfigAsset* or the plain class itself) as void*.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Value;
    Propose propose = Propose::None;
    bool required = false;
    std::string targetName;  // the referenced type, for messages ("HeroRoot")

    std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* from, void* to, const ObjectRemap& remap)> copy;
    // References only:
    std::function<Object*(GameObject& target)> pick;  // the U on that object, or null
    std::function<std::vector<Object*>(GameObject& own)> proposeTargets;
    std::function<void(void* object, const std::vector<Object*>& targets)> assign;
    std::function<bool(const void* object)> isEmpty;
};

enum class TypeKind { Component, Config };

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index type, TypeKind kind)
        : _name(std::move(name)), _type(type), _kind(kind) {}

    const std::string& name() const { return _name; }
    std::type_index type() const { return _type; }
    TypeKind kind() const { return _kind; }
    bool isAbstract() const { return !createComponent && !createConfig; }

    // Base fields first, then this type's own.
    const std::vector<const FieldInfo*>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    // True when this type is other or derives from it through Inherits.
    bool IsA(std::type_index other) const;

    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<ConfigAsset>()> createConfig;
    // Whether a Component / ConfigAsset is of this type (or derived from it).
    std::function<bool(const void* object)> matches;

    std::vector<FieldInfo> ownFields;
    std::optional<std::type_index> base;
    // Returns what is wrong with a component of this type, or "" (see Check).
    using CheckFn = std::function<std::string(const Component&)>;
    std::vector<CheckFn> ownChecks;
    // The base's checks, then this type's own.
    std::vector<const CheckFn*> Checks() const;

private:
    std::string _name;
    std::type_index _type;
    TypeKind _kind;
    mutable std::vector<const FieldInfo*> _fields;
    mutable bool _resolved = false;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Throws std::logic_error for a name or type registered twice.
    void Add(std::unique_ptr<TypeInfo> type);

    const TypeInfo* FindComponent(std::string_view name) const;
    const TypeInfo* FindConfig(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registration of a component's dynamic type; null when it has none.
    const TypeInfo* Of(const Component& component) const { return Find(typeid(component)); }
    const TypeInfo* Of(const ConfigAsset& config) const { return Find(typeid(config)); }

    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> ConfigNames() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, const TypeInfo*> _components;
    std::unordered_map<std::string, const TypeInfo*> _configs;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
};

namespace detail {

// Ref<U> and std::vector<Ref<U>> members are references; Target is U.
template <class X>
struct RefTraits {
    static constexpr bool isRef = false;
    static constexpr bool isList = false;
};
template <class U>
struct RefTraits<Ref<U>> {
    static constexpr bool isRef = true;
    static constexpr bool isList = false;
    using Target = U;
};
template <class U>
struct RefTraits<std::vector<Ref<U>>> {
    static constexpr bool isRef = true;
    static constexpr bool isList = true;
    using Target = U;
};

std::string TargetName(std::type_index type);

template <class U>
Object* AsObject(U* p) {
    if constexpr (std::is_base_of_v<Object, U>) {
        return p;
    } else {
        return dynamic_cast<Object*>(p);
    }
}

template <class U>
U* FromObject(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<U, GameObject>) {
        return dynamic_cast<GameObject*>(o);
    } else {
        return dynamic_cast<U*>(o);
    }
}

template <class U>
Ref<U> Remapped(const Ref<U>& ref, const ObjectRemap& remap) {
    U* raw = ref.Get();
    if (!raw) return ref;
    auto it = remap.find(AsObject(raw));
    if (it == remap.end()) return ref;
    return Ref<U>(FromObject<U>(it->second));
}

template <class U>
Object* Pick(GameObject& target) {
    if constexpr (std::is_same_v<U, GameObject>) {
        return &target;
    } else {
        return AsObject(target.GetComponent<U>());
    }
}

template <class U>
std::vector<Object*> ProposeTargets(GameObject& own, Propose rule, bool all) {
    std::vector<Object*> out;
    if (rule == Propose::None) return out;
    if constexpr (std::is_same_v<U, GameObject>) {
        out.push_back(&own);
    } else {
        std::vector<U*> found;
        if (rule == Propose::SameObject) {
            own.GetComponents(found);
        } else if (rule == Propose::SelfOrDescendants) {
            own.GetComponentsInChildren(found, true);
        } else {
            own.GetComponentsInParent<U>(true).swap(found);
        }
        for (U* u : found) out.push_back(AsObject(u));
    }
    if (!all && out.size() > 1) out.erase(out.begin() + 1, out.end());
    return out;
}

}  // namespace detail

// Returned by Field/Reference for optional settings.
class FieldHandle {
public:
    explicit FieldHandle(FieldInfo& field) : _field(field) {}
    // The reference may stay empty.
    FieldHandle& Optional() {
        _field.required = false;
        return *this;
    }

private:
    FieldInfo& _field;
};

// The builder handed to a registration's lambda. Root is Component or ConfigAsset.
template <class T, class Root>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M, class C>
    FieldHandle Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered class or a base");
        if constexpr (detail::RefTraits<M>::isRef) {
            return Reference(std::move(name), member, Propose::None);
        } else {
            static_assert(FieldCodec<M>::supported, "no FieldCodec for this member type");
            FieldInfo& f = Add(std::move(name));
            f.read = [member](void* o, const Json& j, ReadContext& ctx) {
                return FieldCodec<M>::Read(j, Self(o).*member, ctx);
            };
            f.copy = [member](const void* from, void* to, const ObjectRemap&) {
                Self(to).*member = Self(from).*member;
            };
            return FieldHandle(f);
        }
    }

    template <class G, class S, class Rule>
    FieldHandle Property(std::string name, G getter, S setter, Rule rule) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_invocable_r_v<std::string, Rule, const V&>,
                      "a rule returns what is wrong, or \"\"");
        return AddProperty<V>(std::move(name), getter, setter, std::function<std::string(const V&)>(rule));
    }

    template <class V, class C, class S>
    FieldHandle Property(std::string name, V (C::*getter)() const, S (C::*setter)(V)) {
        return AddProperty<std::decay_t<V>>(std::move(name), getter, setter);
    }
    // A getter by value with a setter by const reference (a const-reference pair takes the
    // overload above).
    template <class V, class C, class S>
    requires(!std::is_same_v<V, const std::decay_t<V>&>) FieldHandle
        Property(std::string name, V (C::*getter)() const, S (C::*setter)(const std::decay_t<V>&)) {
        return AddProperty<std::decay_t<V>>(std::move(name), getter, setter);
    }

    template <class M, class C>
    FieldHandle Reference(std::string name, M C::*member, Propose rule) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered class or a base");
        static_assert(std::is_same_v<Root, Component>, "only components hold references to scene objects");
        static_assert(detail::RefTraits<M>::isRef, "Reference needs a Ref<U> or std::vector<Ref<U>> member");
        constexpr bool list = detail::RefTraits<M>::isList;
        using U = typename detail::RefTraits<M>::Target;

        FieldInfo& f = Add(std::move(name));
        f.kind = list ? FieldKind::ReferenceList : FieldKind::Reference;
        f.propose = rule;
        f.required = !list;
        f.targetName = detail::TargetName(typeid(U));
        f.pick = [](GameObject& target) { return detail::Pick<U>(target); };
        f.proposeTargets = [rule](GameObject& own) { return detail::ProposeTargets<U>(own, rule, list); };
        f.assign = [member](void* o, const std::vector<Object*>& targets) {
            if constexpr (list) {
                auto& out = Self(o).*member;
                out.clear();
                for (Object* t : targets) out.emplace_back(detail::FromObject<U>(t));
            } else {
                Self(o).*member = Ref<U>(targets.empty() ? nullptr : detail::FromObject<U>(targets.front()));
            }
        };
        f.isEmpty = [member](const void* o) {
            if constexpr (list) {
                return (Self(o).*member).empty();
            } else {
                return !(Self(o).*member);
            }
        };
        f.copy = [member](const void* from, void* to, const ObjectRemap& remap) {
            if constexpr (list) {
                auto& out = Self(to).*member;
                out.clear();
                for (const Ref<U>& r : Self(from).*member) out.push_back(detail::Remapped(r, remap));
            } else {
                Self(to).*member = detail::Remapped(Self(from).*member, remap);
            }
        };
        return FieldHandle(f);
    }

    // What a well-made file keeps; check returns what is wrong, or "".
    template <class F>
    void Check(F&& check) {
        static_assert(std::is_same_v<Root, Component>, "checks run on placed components");
        _info.ownChecks.push_back([check = std::forward<F>(check)](const Component& c) {
            return std::string(check(static_cast<const T&>(c)));
        });
    }

    // Takes the registered fields of a base class (registered in its own .cpp).
    template <class B>
    void Inherits() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        _info.base = std::type_index(typeid(B));
    }

private:
    static T& Self(void* o) { return static_cast<T&>(*static_cast<Root*>(o)); }
    static const T& Self(const void* o) { return static_cast<const T&>(*static_cast<const Root*>(o)); }

    template <class V, class Rule>
    static bool ReadChecked(const Json& j, V& value, const Rule& rule, ReadContext& ctx) {
        if (!FieldCodec<V>::Read(j, value, ctx)) return false;
        if (std::string problem = rule(value); !problem.empty()) {
            ctx.Error(std::move(problem));
            return false;
        }
        return true;
    }

    template <class V, class G, class S>
    FieldHandle AddProperty(std::string name, G getter, S setter,
                            std::function<std::string(const V&)> rule = nullptr) {
        static_assert(FieldCodec<V>::supported, "no FieldCodec for this property type");
        FieldInfo& f = Add(std::move(name));
        f.read = [getter, setter, rule](void* o, const Json& j, ReadContext& ctx) {
            V value = (Self(o).*getter)();
            if (!(rule ? ReadChecked(j, value, rule, ctx) : FieldCodec<V>::Read(j, value, ctx))) return false;
            (Self(o).*setter)(value);
            return true;
        };
        f.copy = [getter, setter](const void* from, void* to, const ObjectRemap&) {
            (Self(to).*setter)((Self(from).*getter)());
        };
        return FieldHandle(f);
    }

    FieldInfo& Add(std::string name) {
        _info.ownFields.emplace_back();
        _info.ownFields.back().name = std::move(name);
        return _info.ownFields.back();
    }

    TypeInfo& _info;
};

namespace detail {
template <class T, class Root, class Fill>
std::unique_ptr<TypeInfo> MakeType(std::string name, TypeKind kind, Fill&& fill) {
    auto info = std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)), kind);
    info->matches = [](const void* o) {
        return dynamic_cast<const T*>(static_cast<const Root*>(o)) != nullptr;
    };
    TypeBuilder<T, Root> builder(*info);
    fill(builder);
    return info;
}
}  // namespace detail

// A component type placeable in prefabs and scenes under its registered name.
template <class T>
class ComponentRegistration {
public:
    template <class Fill>
    ComponentRegistration(std::string name, Fill&& fill) {
        static_assert(std::is_base_of_v<Component, T>);
        auto info = detail::MakeType<T, Component>(std::move(name), TypeKind::Component, fill);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createComponent = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
        ComponentRegistry::Instance().Add(std::move(info));
    }
    explicit ComponentRegistration(std::string name) : ComponentRegistration(std::move(name), [](auto&) {}) {}
};

// A configuration asset type, read from assets/configs/ or inline.
template <class T>
class ConfigRegistration {
public:
    template <class Fill>
    ConfigRegistration(std::string name, Fill&& fill) {
        static_assert(std::is_base_of_v<ConfigAsset, T>);
        auto info = detail::MakeType<T, ConfigAsset>(std::move(name), TypeKind::Config, fill);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->createConfig = [] { return std::shared_ptr<ConfigAsset>(std::make_shared<T>()); };
        ComponentRegistry::Instance().Add(std::move(info));
    }
};

// The names of an enum's values, as files write them.
template <class E>
class EnumRegistration {
public:
    EnumRegistration(std::string enumName, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumNames::Entries entries;
        for (auto& [n, v] : values) entries.emplace_back(n, static_cast<int64_t>(v));
        EnumNames::Register(typeid(E), std::move(enumName), std::move(entries));
    }
};

}  // namespace engine
