/*
 * Copies object trees in two passes: the first creates the objects and components and records
 * which copy belongs to which original, the second copies registered fields through that record so
 * references inside the trees land on copies. Required references still unset are then looked for
 * from the copy's new place in the hierarchy. Waking comes last, and only when neither an outer
 * dormant scope nor a dormant parent holds it back.
 */
#include "engine/assets/Instantiate.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {

// Looked up once and kept in a static. The result is dereferenced unchecked, so "Transform" must
// be registered before the first copy.
const TypeInfo& TransformType() {
    static const TypeInfo* info = ComponentRegistry::Instance().FindComponent("Transform");
    return *info;
}

class Cloner {
public:
    CloneResult result;

    GameObject& CopyObject(const GameObject& from, GameObject* parent, Scene* scene) {
        GameObject& to = parent ? parent->CreateChild(from.name()) : scene->CreateGameObject(from.name());
        to.SetLayer(from.layer());
        to.SetActive(from.activeSelf());
        _remap[&from] = &to;
        _remap[&from.transform()] = &to.transform();
        // A transform comes with its object and never enters result.components, so CopyFields
        // would not reach it; its fields are copied here instead.
        for (const FieldInfo* f : TransformType().Fields())
            f->copy(static_cast<const Component*>(&from.transform()),
                    static_cast<Component*>(&to.transform()), _remap);
        for (const auto& owned : from.components()) {
            const Component& c = *owned;
            if (&c == &from.transform() || c.IsDestroyRequested()) continue;
            const TypeInfo* info = ComponentRegistry::Instance().Of(c);
            // A type registered without a createComponent function is rejected the same way as an
            // unknown one.
            if (!info || !info->createComponent)
                throw std::logic_error("Instantiate: '" + from.name() +
                                       "' has a component of unregistered type " + TargetName(typeid(c)));
            Component& copy = to.AddComponent(info->createComponent());
            copy.SetEnabled(c.enabled());
            _remap[&c] = &copy;
            result.components.emplace_back(&c, &copy);
            // _types must grow in step with result.components, because CopyFields pairs the two by
            // index.
            _types.push_back(info);
        }
        for (const auto& child : from.children())
            if (!child->IsDestroyRequested()) CopyObject(*child, &to, nullptr);
        return to;
    }

    // Fields go after every object exists, so references anywhere in the trees remap.
    void CopyFields() {
        for (size_t i = 0; i < result.components.size(); ++i) {
            auto [from, to] = result.components[i];
            for (const FieldInfo* f : _types[i]->Fields()) f->copy(from, to, _remap);
        }
    }

private:
    ObjectRemap _remap;
    std::vector<const TypeInfo*> _types;
};

// Required references only an ancestor can give, proposed again now the copy has its place.
void ProposePending(const CloneResult& clone) {
    Engine* engine = Engine::Current();
    AssetDatabase* db = engine ? engine->GetModule<AssetDatabase>() : nullptr;
    if (!db) return;
    for (auto [from, to] : clone.components) {
        const auto* pending = db->PendingOf(*from);
        if (!pending) continue;
        for (const auto& p : *pending) {
            // Copying may already have filled the field, and a filled reference is kept.
            if (!p.field->isEmpty(to)) continue;
            auto targets = p.field->proposeTargets(to->gameObject());
            if (!targets.empty()) {
                p.field->assign(to, targets);
            } else {
                // A missing target is logged rather than thrown, so the copy survives with the
                // field empty.
                Log::Error("{}: missing required reference '{}': no {} on this object or its ancestors",
                           p.origin, p.field->name, p.field->targetName);
            }
        }
    }
}

Scene& ActiveScene() {
    Engine* engine = Engine::Current();
    if (!engine || !engine->scenes().activeScene())
        throw std::logic_error("Instantiate needs a running engine with an active scene");
    return *engine->scenes().activeScene();
}

}  // namespace

// One Cloner serves all roots, which is what lets references between trees remap. The dormant
// scope covers creation and field copying and ends on return, so later checks see only scopes
// opened by callers.
CloneResult CloneForest(const std::vector<const GameObject*>& originals, GameObject* parent, Scene* scene) {
    DormantScope dormant;
    Cloner cloner;
    for (const GameObject* o : originals)
        cloner.result.roots.push_back(&cloner.CopyObject(*o, parent, scene));
    cloner.CopyFields();
    return std::move(cloner.result);
}

// Finds the copy by position, skipping components awaiting destruction because CopyObject skips
// them too. With [Transform, A (being destroyed), B], B gets index 1 and matches the second
// component of the copy. It must run before the copy's component list changes.
Component& Counterpart(const Component& original, GameObject& copy) {
    size_t index = 0;
    for (const auto& c : original.gameObject().components()) {
        if (c.get() == &original) break;
        if (!c->IsDestroyRequested()) ++index;
    }
    return *copy.components().at(index);
}

}  // namespace detail

namespace {
GameObject& Place(const GameObject& original, GameObject* parent, Scene* scene) {
    auto clone = detail::CloneForest({&original}, parent, scene);
    detail::ProposePending(clone);
    return *clone.roots.front();
}

void WakeUnlessHeld(GameObject& copy) {
    GameObject* parent = copy.parent();
    // Leaves the copy dormant when a caller's scope is active or the parent is dormant; waking it
    // is then up to whoever holds them.
    if (DormantScope::Active() || (parent && parent->isDormant())) return;
    WakeHierarchy(copy);
}
}  // namespace

GameObject& InstantiateDormant(const GameObject& original, Transform* parent) {
    // Without a parent the copy needs an active scene, and ActiveScene throws std::logic_error if
    // there is none.
    if (parent) return Place(original, &parent->gameObject(), nullptr);
    return Place(original, nullptr, &detail::ActiveScene());
}

GameObject& InstantiateDormant(const GameObject& original, Scene& scene) {
    return Place(original, nullptr, &scene);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = InstantiateDormant(original, parent);
    WakeUnlessHeld(copy);
    return copy;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject& copy = InstantiateDormant(original, parent);
    // Placement is set before waking, so Awake and OnEnable already see the final position and
    // rotation.
    copy.transform().SetPositionAndRotation(position, rotation);
    WakeUnlessHeld(copy);
    return copy;
}

}  // namespace engine
