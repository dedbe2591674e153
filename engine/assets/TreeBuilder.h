#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

class AssetDatabase;

// Builds the dormant object tree of one file (a prefab, or the roots of a scene) from
// JSON, then resolves the references the file writes and proposes the omitted ones.
// Problems go to the read context; building goes on so one pass finds all of them.
class TreeBuilder {
public:
    TreeBuilder(AssetDatabase& db, ReadContext& ctx, bool sceneFile)
        : _db(db), _ctx(ctx), _sceneFile(sceneFile) {}

    // One object entry (plain, or a prefab instance) under parent, or as a root of scene.
    GameObject* Build(const Json& entry, GameObject* parent, Scene& scene, const std::string& defaultName);
    // "/" paths start here: the prefab's root, or (scene files) the roots by name.
    void AddFileRoot(GameObject& root) { _roots.push_back(&root); }
    // After the whole tree exists.
    void Finish();

    // Reports keys of object that are not in allowed.
    static void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, ReadContext& ctx,
                          const char* what);

private:
    struct WrittenReference {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string pointer;
    };
    struct OmittedReference {
        Component* component;
        const FieldInfo* field;
        std::string pointer;  // in this file
        std::string origin;   // where it was declared, when it came with a nested prefab
    };

    GameObject* BuildInstance(const Json& entry, GameObject* parent, Scene& scene);
    void ApplyObjectKeys(GameObject& object, const Json& entry);
    void AddComponents(GameObject& object, const Json& entry);
    void AddChildren(GameObject& object, const Json& entry, Scene& scene);
    void ReadFields(Component& component, const TypeInfo& type, const Json& entry, bool trackOmitted);
    void ReadFieldObject(Component& component, const TypeInfo& type, const Json& fields);
    void ApplyOverrides(GameObject& instance, const Json& overrides, const std::string& prefab);
    void ApplyOverride(GameObject& target, const Json& value);

    GameObject* ResolvePath(GameObject& from, const std::string& path, std::string& error) const;
    void ResolveWritten(const WrittenReference& ref);
    Object* ResolveTarget(const WrittenReference& ref, const Json& value);
    void ProposeOmitted(const OmittedReference& ref);
    void RunChecks(GameObject& object, const std::string& pointer);

    AssetDatabase& _db;
    ReadContext& _ctx;
    bool _sceneFile;
    std::vector<GameObject*> _roots;
    std::vector<WrittenReference> _written;
    std::vector<OmittedReference> _omitted;
    std::set<std::pair<const Component*, const FieldInfo*>> _writtenKeys;
    // Where each object and component of this file was written (objects of a nested
    // prefab have none of their own: they report at the instance).
    std::unordered_map<const Object*, std::string> _pointers;
};

}  // namespace engine
