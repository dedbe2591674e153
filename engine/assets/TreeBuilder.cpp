/*
 * Builds object trees from the JSON of prefabs and scenes in two phases. Build walks the entries,
 * creates objects and components and sets plain values at once, while references are only noted in
 * _written and _omitted. Once the caller has passed its roots to AddFileRoot, Finish resolves the
 * written references, proposes targets for omitted ones and runs the component checks. Problems
 * gather in the ReadContext while the walk goes on, so one pass can report many. The noted
 * references point into the JSON document, which therefore has to stay alive and unchanged until
 * Finish returns.
 */
#include "engine/assets/TreeBuilder.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"

namespace engine {
namespace {

using Scope = ReadContext::Scope;

// Empty parts are dropped: "/a//b/" gives "a" and "b", and "/" gives nothing. A leading slash
// leaves no trace in the result, so ResolvePath tests for it on the path itself.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::vector<std::string> ChildNames(const GameObject& o) {
    std::vector<std::string> names;
    for (auto& c : o.children()) names.push_back(c->name());
    return names;
}

// Completes the "no such target ..." part of the message in ProposeOmitted. With Propose::None
// there is no place to search, so the text says the reference must be set in the file.
const char* RuleText(Propose rule) {
    switch (rule) {
        case Propose::SameObject:
            return "on this object";
        case Propose::SelfOrDescendants:
            return "on this object or its descendants";
        case Propose::SelfOrAncestors:
            return "on this object or its ancestors";
        case Propose::None:
            break;
    }
    return "set in the file";
}

}  // namespace

// Unknown keys are reported but do not stop the caller, which goes on to read the keys it knows.
void TreeBuilder::CheckKeys(const Json& object, std::initializer_list<const char*> allowed, ReadContext& ctx,
                            const char* what) {
    std::vector<std::string> names(allowed.begin(), allowed.end());
    for (auto& [key, value] : object.items()) {
        if (std::find(names.begin(), names.end(), key) != names.end()) continue;
        // Opened so that the problem points at the key itself and not at the object around it.
        Scope scope(ctx, key);
        ctx.Error("unknown key '" + key + "' in " + what + DidYouMean(key, names));
    }
}

// Returns null only for an entry that is not an object; other problems still yield an object, so
// that its siblings and children can be read. A null parent makes the object a root of the scene.
GameObject* TreeBuilder::Build(const Json& entry, GameObject* parent, Scene& scene,
                               const std::string& defaultName) {
    if (!entry.is_object()) {
        _ctx.Error(std::string("expected an object, found ") + detail::JsonKind(entry));
        return nullptr;
    }
    if (entry.contains("prefab")) return BuildInstance(entry, parent, scene);
    CheckKeys(entry, {"name", "active", "layer", "transform", "components", "children"}, _ctx, "an object");
    std::string name = defaultName;
    if (entry.contains("name")) {
        Scope scope(_ctx, "name");
        FieldCodec<std::string>::Read(entry["name"], name, _ctx);
    }
    GameObject& object = parent ? parent->CreateChild(name) : scene.CreateGameObject(name);
    // RunChecks looks these up to tell where a failing object was written.
    _pointers[&object] = _ctx.pointer();
    ApplyObjectKeys(object, entry);
    AddComponents(object, entry);
    AddChildren(object, entry, scene);
    return &object;
}

// Clones the prefab and then applies the placement in a fixed order: name and object keys,
// overrides, added components, added children. Overrides come before the additions, so their paths
// and component indexes address what the prefab supplies and do not shift with what the placement
// adds.
GameObject* TreeBuilder::BuildInstance(const Json& entry, GameObject* parent, Scene& scene) {
    CheckKeys(entry,
              {"prefab", "name", "active", "layer", "transform", "overrides", "components", "children"}, _ctx,
              "a prefab instance");
    const std::string instancePointer = _ctx.pointer();
    std::string path;
    GameObject* prefab = nullptr;
    {
        Scope scope(_ctx, "prefab");
        if (FieldCodec<std::string>::Read(entry["prefab"], path, _ctx)) {
            const std::string file = AssetDatabase::FileName("resources", path);
            auto& chain = _db.loading();
            // The chain lists the files being loaded now, so finding this one means it would
            // contain itself. The test comes before LoadPrefab, which would otherwise recurse.
            // With a scene, A and B in the chain and B placing A, the text reads "A -> B -> A";
            // the scene lies before the cycle and is left out.
            if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
                std::string cycle;
                for (auto it = std::find(chain.begin(), chain.end(), file); it != chain.end(); ++it)
                    cycle += *it + " -> ";
                _ctx.Error("cycle in nested prefabs: " + cycle + file);
            } else {
                try {
                    prefab = _db.LoadPrefab(path);
                    if (!prefab)
                        _ctx.Error("no prefab '" + path + "'" + DidYouMean(path, _db.List("resources")));
                } catch (const AssetError& e) {
                    // Only the first problem is quoted, with a count of the others: three problems
                    // add "(and 2 more)".
                    const auto& first = e.problems().front();
                    _ctx.Error("prefab '" + path + "' is invalid: " + first.ToString() +
                               (e.problems().size() > 1
                                    ? " (and " + std::to_string(e.problems().size() - 1) + " more)"
                                    : ""));
                }
            }
        }
    }
    std::string name = path.empty() ? "GameObject" : SplitPath(path).back();
    if (!prefab) {
        // A stand-in keeps the rest of the file checkable.
        GameObject& standIn = parent ? parent->CreateChild(name) : scene.CreateGameObject(name);
        // Returns before the values of the placement's other keys are read, since overrides have
        // nothing to apply to without the prefab.
        return &standIn;
    }

    // The clone goes under the parent when there is one; the scene is passed only for a root.
    auto clone = detail::CloneForest({prefab}, parent, parent ? nullptr : &scene);
    GameObject& instance = *clone.roots.front();
    _pointers[&instance] = instancePointer;
    // The prefab may have left required references pending because they need an ancestor it does
    // not have. Each is queued again for the copied component, with this placement as the place to
    // report and the old origin as the place that declared it.
    for (auto [from, to] : clone.components) {
        if (const auto* pending = _db.PendingOf(*from))
            for (const auto& p : *pending) _omitted.push_back({to, p.field, instancePointer, p.origin});
    }
    if (entry.contains("name")) {
        Scope scope(_ctx, "name");
        if (FieldCodec<std::string>::Read(entry["name"], name, _ctx)) instance.SetName(name);
    }
    ApplyObjectKeys(instance, entry);
    if (entry.contains("overrides")) {
        Scope scope(_ctx, "overrides");
        ApplyOverrides(instance, entry["overrides"], path);
    }
    AddComponents(instance, entry);
    AddChildren(instance, entry, scene);
    return &instance;
}

// Shared by plain objects, prefab placements and overrides. Only keys that are present change
// anything, so what the prefab set stays when a key is absent.
void TreeBuilder::ApplyObjectKeys(GameObject& object, const Json& entry) {
    if (entry.contains("active")) {
        Scope scope(_ctx, "active");
        bool active = true;
        if (FieldCodec<bool>::Read(entry["active"], active, _ctx)) object.SetActive(active);
    }
    if (entry.contains("layer")) {
        Scope scope(_ctx, "layer");
        std::string layer;
        if (FieldCodec<std::string>::Read(entry["layer"], layer, _ctx)) {
            const ProjectSettings& project = _db.project();
            int index = project.NameToLayer(layer);
            if (index < 0)
                _ctx.Error("unknown layer '" + layer + "'" + DidYouMean(layer, project.LayerNames()));
            else
                object.SetLayer(index);
        }
    }
    if (entry.contains("transform")) {
        Scope scope(_ctx, "transform");
        // The Transform already exists on the object, so its fields are read straight into it. The
        // lookup is used without a test and relies on Transform being registered.
        ReadFieldObject(object.transform(), *ComponentRegistry::Instance().FindComponent("Transform"),
                        entry["transform"]);
    }
}

// A component entry that cannot be used is reported and skipped, and the next one is read.
void TreeBuilder::AddComponents(GameObject& object, const Json& entry) {
    if (!entry.contains("components")) return;
    Scope list(_ctx, "components");
    const Json& components = entry["components"];
    if (!components.is_array()) {
        _ctx.Error(std::string("expected a list of components, found ") + detail::JsonKind(components));
        return;
    }
    auto& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < components.size(); ++i) {
        Scope item(_ctx, i);
        const Json& c = components[i];
        if (!c.is_object()) {
            _ctx.Error(std::string("expected a component object, found ") + detail::JsonKind(c));
            continue;
        }
        CheckKeys(c, {"type", "enabled", "fields"}, _ctx, "a component");
        std::string typeName;
        {
            Scope scope(_ctx, "type");
            if (!c.contains("type")) {
                _ctx.Error("the component has no type");
                continue;
            }
            if (!FieldCodec<std::string>::Read(c["type"], typeName, _ctx)) continue;
            const TypeInfo* type = registry.FindComponent(typeName);
            // Transform is a registered component and would be found by the lookup, so it is
            // refused by name to keep one per object.
            if (typeName == "Transform") {
                _ctx.Error("every object has a Transform; set it with the object's \"transform\" key");
                continue;
            }
            if (!type) {
                _ctx.Error("unknown component '" + typeName + "'" +
                           DidYouMean(typeName, registry.ComponentNames()));
                continue;
            }
            // A type without a factory is known to the registry but cannot be created on its own.
            if (!type->createComponent) {
                _ctx.Error("component '" + typeName + "' is abstract and cannot be placed");
                continue;
            }
        }
        const TypeInfo& type = *registry.FindComponent(typeName);
        // The component joins its object before its fields are read, because references are noted
        // by the component's address and later resolved from its object.
        Component& component = object.AddComponent(type.createComponent());
        _pointers[&component] = _ctx.pointer();
        if (c.contains("enabled")) {
            Scope scope(_ctx, "enabled");
            bool enabled = true;
            if (FieldCodec<bool>::Read(c["enabled"], enabled, _ctx)) component.SetEnabled(enabled);
        }
        // A new component has no targets yet, so reference fields the file leaves out are noted
        // for ProposeOmitted.
        ReadFields(component, type, c, true);
    }
}

// Children are built depth first in file order. An entry that is not an object is reported and
// adds no child.
void TreeBuilder::AddChildren(GameObject& object, const Json& entry, Scene& scene) {
    if (!entry.contains("children")) return;
    Scope list(_ctx, "children");
    const Json& children = entry["children"];
    if (!children.is_array()) {
        _ctx.Error(std::string("expected a list of objects, found ") + detail::JsonKind(children));
        return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Scope item(_ctx, i);
        Build(children[i], &object, scene, "GameObject");
    }
}

// Overrides pass false for trackOmitted: a field they leave out keeps what the prefab resolved,
// and references still pending were already queued by BuildInstance.
void TreeBuilder::ReadFields(Component& component, const TypeInfo& type, const Json& entry,
                             bool trackOmitted) {
    // Taken before the "fields" scope opens, so a missing reference is reported at its component,
    // as there is no field in the file to point at.
    const std::string componentPointer = _ctx.pointer();
    if (entry.contains("fields")) {
        Scope scope(_ctx, "fields");
        ReadFieldObject(component, type, entry["fields"]);
    }
    if (!trackOmitted) return;
    // Only references are noted; a plain value left out simply keeps what the component already
    // has.
    for (const FieldInfo* f : type.Fields())
        if (f->kind != FieldKind::Value && !_writtenKeys.count({&component, f}))
            _omitted.push_back({&component, f, componentPointer, ""});
}

// Plain values are stored at once. References wait for Finish, because the objects they name may
// come later in the file.
void TreeBuilder::ReadFieldObject(Component& component, const TypeInfo& type, const Json& fields) {
    if (!fields.is_object()) {
        _ctx.Error(std::string("expected an object of fields, found ") + detail::JsonKind(fields));
        return;
    }
    for (auto& [key, value] : fields.items()) {
        Scope field(_ctx, key);
        const FieldInfo* info = type.FindField(key);
        if (!info) {
            _ctx.Error("unknown field '" + key + "' of " + type.name() + DidYouMean(key, type.FieldNames()));
        } else if (info->kind == FieldKind::Value) {
            info->read(&component, value, _ctx);
        } else {
            _written.push_back({&component, info, &value, _ctx.pointer()});
            // Marks the field as set by the file, so Finish proposes no target for it, even when
            // the file wrote null.
            _writtenKeys.insert({&component, info});
        }
    }
}

// These paths are resolved right away, unlike references, because the clone is already complete.
// An empty path or "." means the instance's root, and a bad path does not stop the others.
void TreeBuilder::ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& prefab) {
    if (!overrides.is_object()) {
        _ctx.Error(std::string("expected an object of paths, found ") + detail::JsonKind(overrides));
        return;
    }
    for (auto& [path, value] : overrides.items()) {
        Scope scope(_ctx, path);
        std::string error;
        GameObject* target = path.empty() || path == "." ? &instance : ResolvePath(instance, path, error);
        if (!target) {
            _ctx.Error("no object '" + path + "' in prefab '" + prefab + "': " + error);
            continue;
        }
        ApplyOverride(*target, value);
    }
}

// An override changes what the prefab has: its components are an object keyed by type, not a list
// to add, and "children" is not among its keys.
void TreeBuilder::ApplyOverride(GameObject& target, const Json& value) {
    if (!value.is_object()) {
        _ctx.Error(std::string("expected an object, found ") + detail::JsonKind(value));
        return;
    }
    CheckKeys(value, {"name", "active", "layer", "transform", "components"}, _ctx, "an override");
    if (value.contains("name")) {
        Scope scope(_ctx, "name");
        std::string name;
        if (FieldCodec<std::string>::Read(value["name"], name, _ctx)) target.SetName(name);
    }
    ApplyObjectKeys(target, value);
    if (!value.contains("components")) return;
    Scope list(_ctx, "components");
    const Json& components = value["components"];
    if (!components.is_object()) {
        _ctx.Error(std::string("expected an object keyed by component type, found ") +
                   detail::JsonKind(components));
        return;
    }
    auto& registry = ComponentRegistry::Instance();
    for (auto& [key, change] : components.items()) {
        Scope scope(_ctx, key);
        // "Type" is the first component of that type, "Type#2" the third.
        std::string typeName = key;
        size_t index = 0;
        if (auto hash = key.find('#'); hash != std::string::npos) {
            typeName = key.substr(0, hash);
            index = static_cast<size_t>(std::atoi(key.c_str() + hash + 1));
        }
        Component* component = nullptr;
        std::vector<std::string> present;
        size_t seen = 0;
        for (auto& c : target.components()) {
            const TypeInfo* t = registry.Of(*c);
            // The Transform is passed over, as it is set through the "transform" key. Components
            // of unregistered types have no name to address.
            if (!t || c.get() == &target.transform()) continue;
            present.push_back(t->name());
            // The counter moves only when the type name matches. For "B#1" on components A, B, B,
            // the first B compares 0 with 1 and the second compares 1 with 1 and is taken.
            if (t->name() == typeName && seen++ == index) component = c.get();
        }
        if (!component) {
            _ctx.Error("no component '" + key + "' on '" + target.name() + "'" +
                       DidYouMean(typeName, present));
            continue;
        }
        if (!change.is_object()) {
            _ctx.Error(std::string("expected an object, found ") + detail::JsonKind(change));
            continue;
        }
        CheckKeys(change, {"enabled", "fields"}, _ctx, "a component override");
        if (change.contains("enabled")) {
            Scope e(_ctx, "enabled");
            bool enabled = true;
            if (FieldCodec<bool>::Read(change["enabled"], enabled, _ctx)) component->SetEnabled(enabled);
        }
        ReadFields(*component, *registry.Of(*component), change, false);
    }
}

// Follows a path from the given object and returns null with a reason in error, which the caller
// puts into its own message. "." stays, ".." goes up, other parts name a child, and a leading "/"
// starts at the file's root.
GameObject* TreeBuilder::ResolvePath(GameObject& from, const std::string& path, std::string& error) const {
    GameObject* at = &from;
    std::vector<std::string> parts = SplitPath(path);
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        // A scene has many roots, so in "/Player/Gun" the first part picks the root and the walk
        // goes on from the second. A prefab has one root, so "/Gun" already means its child and
        // the root's own name is not part of the path. Among scene roots of the same name the
        // first in the file wins.
        if (_sceneFile) {
            if (parts.empty()) {
                error = "a scene has no single root; name a root object";
                return nullptr;
            }
            at = nullptr;
            std::vector<std::string> names;
            for (GameObject* r : _roots) {
                names.push_back(r->name());
                if (!at && r->name() == parts[0]) at = r;
            }
            if (!at) {
                error = "no root object '" + parts[0] + "'" + DidYouMean(parts[0], names);
                return nullptr;
            }
            i = 1;
        } else {
            // Until a root has been added there is none to start at, so the walk starts at the
            // given object.
            at = _roots.empty() ? &from : _roots.front();
        }
    }
    for (; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            // A root of the file is the top even if it has a parent, which keeps ".." inside the
            // file.
            bool atFileRoot = std::find(_roots.begin(), _roots.end(), at) != _roots.end();
            if (!at->parent() || atFileRoot) {
                error = "'..' goes above the root of the file";
                return nullptr;
            }
            at = at->parent();
            continue;
        }
        GameObject* child = at->FindChild(part);
        if (!child) {
            error = "'" + at->name() + "' has no child '" + part + "'" + DidYouMean(part, ChildNames(*at));
            return nullptr;
        }
        at = child;
    }
    return at;
}

// Paths start at the object that holds the component, so "." means that object. The field then
// picks what it needs from the object found; a missing object and one without a fitting target
// give different messages.
Object* TreeBuilder::ResolveTarget(const WrittenReference& ref, const Json& value) {
    if (!value.is_string()) {
        _ctx.Error(std::string("expected an object path or null, found ") + detail::JsonKind(value));
        return nullptr;
    }
    const std::string path = value.get<std::string>();
    std::string error;
    GameObject* target = ResolvePath(ref.component->gameObject(), path, error);
    if (!target) {
        _ctx.Error("dangling reference '" + path + "': " + error);
        return nullptr;
    }
    Object* picked = ref.field->pick(*target);
    if (!picked) _ctx.Error("object '" + path + "' has no " + ref.field->targetName);
    return picked;
}

void TreeBuilder::ResolveWritten(const WrittenReference& ref) {
    // References resolve after the tree exists; problems point at the field that wrote them.
    auto resolveAt = [&](const Json& value, const std::string& pointer) {
        // The scopes that led to the field are closed by now, so new problems would carry the
        // wrong place. Those from this index on were added by this call and get the field's
        // pointer.
        size_t before = _ctx.problems().size();
        Object* target = ResolveTarget(ref, value);
        for (size_t i = before; i < _ctx.problems().size(); ++i) _ctx.problems()[i].pointer = pointer;
        return target;
    };
    const Json& value = *ref.value;
    std::vector<Object*> targets;
    if (ref.field->kind == FieldKind::Reference) {
        if (value.is_null()) {
            if (ref.field->required) {
                _ctx.ErrorAt(ref.pointer,
                             "reference '" + ref.field->name + "' is required and cannot be null");
                return;
            }
        } else {
            Object* target = resolveAt(value, ref.pointer);
            // The problem is already reported, and the field stays unassigned.
            if (!target) return;
            targets.push_back(target);
        }
    } else if (!value.is_null()) {
        if (!value.is_array()) {
            _ctx.ErrorAt(ref.pointer,
                         std::string("expected a list of object paths, found ") + detail::JsonKind(value));
            return;
        }
        // A bad element is reported at its own index, the third one ending in "/2", and the others
        // are still collected in file order.
        for (size_t i = 0; i < value.size(); ++i)
            if (Object* target = resolveAt(value[i], ref.pointer + "/" + std::to_string(i)))
                targets.push_back(target);
    }
    // Also reached with no targets, for an empty list or an allowed null, so an override can clear
    // a reference.
    ref.field->assign(ref.component, targets);
}

// Assigns what the field's rule finds around the component. If it finds nothing, an optional
// reference is left alone and a required one either waits for a placement or becomes a problem.
void TreeBuilder::ProposeOmitted(const OmittedReference& ref) {
    auto targets = ref.field->proposeTargets(ref.component->gameObject());
    // A list accepts an empty result, so leaving one out is not an error even if it is marked
    // required.
    if (!targets.empty() || ref.field->kind == FieldKind::ReferenceList) {
        ref.field->assign(ref.component, targets);
        return;
    }
    if (!ref.field->required) return;
    // In a scene there is no later placement that could add an ancestor, so there the search is
    // final.
    if (ref.field->propose == Propose::SelfOrAncestors && !_sceneFile) {
        // Only a placement under the right ancestor can give it.
        _db.AddPending(*ref.component,
                       {ref.field, ref.origin.empty() ? _ctx.file() + " " + ref.pointer : ref.origin});
        return;
    }
    std::string message = "missing required reference '" + ref.field->name + "': no " +
                          ref.field->targetName + " " + RuleText(ref.field->propose);
    if (!ref.origin.empty()) message += " (declared at " + ref.origin + ")";
    _ctx.ErrorAt(ref.pointer, message);
}

// Call once, after the last root is built and added. The checks come last, so they see components
// with their references set.
void TreeBuilder::Finish() {
    for (const WrittenReference& ref : _written) ResolveWritten(ref);
    // The keys are tested again because BuildInstance queues pending references before it reads
    // the overrides, and an override or a later key may have set the field since.
    for (const OmittedReference& ref : _omitted)
        if (!_writtenKeys.count({ref.component, ref.field})) ProposeOmitted(ref);
    for (GameObject* root : _roots) RunChecks(*root, "");
}

// Objects and components copied from a prefab have no pointer of their own, so they take the
// nearest recorded one above them. A failure on a child inside a placed prefab is therefore
// reported at the placement, while a component written in this file is reported at its own entry.
void TreeBuilder::RunChecks(GameObject& object, const std::string& pointer) {
    const std::string& here = _pointers.count(&object) ? _pointers.at(&object) : pointer;
    for (const auto& component : object.components()) {
        const TypeInfo* type = ComponentRegistry::Instance().Of(*component);
        if (!type) continue;
        for (const TypeInfo::CheckFn* check : type->Checks()) {
            // An empty text means the check passed.
            std::string failed = (*check)(*component);
            if (failed.empty()) continue;
            auto at = _pointers.find(component.get());
            _ctx.FailedCheck(at == _pointers.end() ? here : at->second, std::move(failed));
        }
    }
    for (const auto& child : object.children()) RunChecks(*child, here);
}

}  // namespace engine
