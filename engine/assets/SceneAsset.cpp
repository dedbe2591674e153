/*
 * Turns scene files into cached, dormant templates and gives the scene manager a job that prepares
 * and builds them. Install sets a resolver that makes a SceneLoadJob for a scene name with a file;
 * its Prepare calls read the file and load its prefabs, then end in LoadScene, and Build clones
 * the finished templates into the live scene. LoadScene stores either the parsed asset or its
 * problems under the file name, so the job and direct callers share one parse. ReadInstallers
 * checks names against a process-wide catalog, which has to be filled before a scene is first
 * parsed for those names to be checked.
 */
#include "engine/assets/SceneAsset.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

// ---- installer catalog -------------------------------------------------------------

namespace {
// The map is created on first use, so registrations made during static initialization work in
// whatever order they run. The transparent comparison lets Find search with a string_view without
// building a string.
std::map<std::string, InstallerCatalog::Check, std::less<>>& Installers() {
    static std::map<std::string, InstallerCatalog::Check, std::less<>> installers;
    return installers;
}
}  // namespace

// Registering a name again replaces its check. A name registered with an empty check still counts
// as known.
void InstallerCatalog::Register(std::string name, Check check) {
    Installers()[std::move(name)] = std::move(check);
}
bool InstallerCatalog::Empty() {
    return Installers().empty();
}
// The pointer leads into the map, whose entries do not move when others are added. The function
// behind it may be empty, so a caller tests the pointer and then the function.
const InstallerCatalog::Check* InstallerCatalog::Find(std::string_view name) {
    auto it = Installers().find(name);
    return it == Installers().end() ? nullptr : &it->second;
}
std::vector<std::string> InstallerCatalog::Names() {
    std::vector<std::string> names;
    for (auto& [name, check] : Installers()) names.push_back(name);
    return names;
}

// A bad entry is reported and left out while the rest are still read, so positions in the result
// need not match positions in the file.
std::vector<InstallerDescription> ReadInstallers(const Json& list, ReadContext& ctx) {
    using Scope = ReadContext::Scope;
    std::vector<InstallerDescription> out;
    if (!list.is_array()) {
        ctx.Error(std::string("expected a list of installers, found ") + detail::JsonKind(list));
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope item(ctx, i);
        const Json& entry = list[i];
        if (!entry.is_object()) {
            ctx.Error(std::string("expected an installer object, found ") + detail::JsonKind(entry));
            continue;
        }
        TreeBuilder::CheckKeys(entry, {"type", "fields"}, ctx, "an installer");
        InstallerDescription installer;
        installer.file = ctx.file();
        // Taken while only the entry's own scope is open, so it locates the installer and not its
        // type or fields.
        installer.pointer = ctx.pointer();
        {
            Scope scope(ctx, "type");
            if (!entry.contains("type")) {
                ctx.Error("the installer has no type");
                continue;
            }
            if (!FieldCodec<std::string>::Read(entry["type"], installer.type, ctx)) continue;
        }
        if (entry.contains("fields")) {
            Scope scope(ctx, "fields");
            if (!entry["fields"].is_object()) {
                ctx.Error(std::string("expected an object of fields, found ") +
                          detail::JsonKind(entry["fields"]));
                continue;
            }
            installer.fields = entry["fields"];
        }
        if (!InstallerCatalog::Empty()) {
            const InstallerCatalog::Check* check = InstallerCatalog::Find(installer.type);
            if (!check) {
                Scope scope(ctx, "type");
                ctx.Error("unknown installer '" + installer.type + "'" +
                          DidYouMean(installer.type, InstallerCatalog::Names()));
                continue;
            }
            // An installer whose check reports a problem is still added; the problem itself makes
            // ParseScene reject the scene.
            if (*check) (*check)(installer, ctx);
        }
        out.push_back(std::move(installer));
    }
    return out;
}

// ---- scene files -------------------------------------------------------------------

bool AssetDatabase::HasScene(std::string_view name) const {
    return _scenes.count(FileName("scenes", name)) > 0;
}

// Both outcomes are stored: a broken file is parsed once and later calls throw the same problems
// again. A missing file gives nullptr and is not stored, so the next call asks Exists again. The
// cache entry owns the returned asset.
const SceneAsset* AssetDatabase::LoadScene(std::string_view name) {
    const std::string key = FileName("scenes", name);
    if (auto it = _scenes.find(key); it != _scenes.end()) {
        if (!it->second.problems.empty()) throw AssetError(it->second.problems);
        return it->second.scene.get();
    }
    if (!Exists("scenes", name)) return nullptr;
    SceneEntry entry;
    try {
        entry.scene = ParseScene(std::string(name));
    } catch (const AssetError& e) {
        entry.problems = e.problems();
    }
    auto& stored = _scenes[key] = std::move(entry);
    if (!stored.problems.empty()) throw AssetError(stored.problems);
    return stored.scene.get();
}

// Problems are collected through the whole file and thrown together at the end; a document that is
// not an object throws at once, as nothing in it could be read.
std::unique_ptr<SceneAsset> AssetDatabase::ParseScene(const std::string& name) {
    using Scope = ReadContext::Scope;
    auto asset = std::make_unique<SceneAsset>();
    asset->name = name;
    asset->file = FileName("scenes", name);
    Json doc = ReadDocument("scenes", name);
    LoadingGuard guard(*this, asset->file);
    ReadContext ctx(asset->file);
    if (!doc.is_object())
        throw AssetError(asset->file, "", "expected an object with \"installers\" and \"objects\"");
    TreeBuilder::CheckKeys(doc, {"installers", "objects"}, ctx, "a scene");
    if (doc.contains("installers")) {
        Scope scope(ctx, "installers");
        asset->installers = ReadInstallers(doc["installers"], ctx);
    }
    if (doc.contains("objects")) {
        Scope scope(ctx, "objects");
        const Json& objects = doc["objects"];
        if (!objects.is_array()) {
            ctx.Error(std::string("expected a list of objects, found ") + detail::JsonKind(objects));
        } else {
            DormantScope dormant;
            TreeBuilder builder(*this, ctx, true);
            for (size_t i = 0; i < objects.size(); ++i) {
                Scope item(ctx, i);
                // Build returns null for an entry it has already reported as no object. The other
                // roots go to the builder, which needs them to resolve paths, and to the asset.
                if (GameObject* root = builder.Build(objects[i], nullptr, *_templates, "GameObject")) {
                    builder.AddFileRoot(*root);
                    asset->roots.push_back(root);
                }
            }
            // Has to wait for the last root, because a reference in the first one may name an
            // object in any other.
            builder.Finish();
        }
    }
    // The asset holds plain pointers to roots living in the shared template scene, so dropping the
    // asset would leave them there; they are destroyed by hand before the throw.
    if (!ctx.problems().empty()) {
        for (GameObject* root : asset->roots) PlayerLoop::DestroyNow(*root);
        throw AssetError(ctx.problems());
    }
    _failedChecks[asset->file] = ctx.failedChecks();
    return asset;
}

namespace {

// Collects the prefabs a scene places, so they can be loaded one per frame.
void CollectPrefabs(const Json& objects, std::vector<std::string>& out) {
    // Malformed parts are passed over silently, since the scene parse reports them.
    if (!objects.is_array()) return;
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto it = o.find("prefab"); it != o.end() && it->is_string()) {
            // Each path is listed once, so a prefab placed ten times takes one step.
            if (std::find(out.begin(), out.end(), it->get<std::string>()) == out.end())
                out.push_back(it->get<std::string>());
        }
        if (auto it = o.find("children"); it != o.end()) CollectPrefabs(*it, out);
    }
}

// Spreads a scene's preparation over frames: the file, then one placed prefab per frame,
// then the scene's own templates. Progress is the share of those steps done.
class SceneLoadJob {
public:
    SceneLoadJob(AssetDatabase& db, std::string name) : _db(db), _name(std::move(name)) {}

    // One call does one step. With three prefabs the calls return 0.2, 0.4, 0.6 and 0.8, and the
    // fifth finishes with 1. With none they return 0.5 and then 1.
    float Prepare() {
        if (_done) return 1.0f;
        if (_step == 0 && _db.HasScene(_name)) return Finish();  // parsed before: ready at once
        if (_step == 0) {
            try {
                Json doc = _db.ReadDocument("scenes", _name);
                if (doc.is_object() && doc.contains("objects")) CollectPrefabs(doc["objects"], _prefabs);
            } catch (const AssetError&) {
                // Reported by the scene parse below.
            }
        } else if (_step <= _prefabs.size()) {
            try {
                // Called to fill the prefab cache ahead of the scene parse, so the result is not
                // kept.
                _db.LoadPrefab(_prefabs[_step - 1]);
            } catch (const AssetError&) {
                // The scene names the broken prefab in its own problems.
            }
        } else {
            return Finish();
        }
        ++_step;
        return static_cast<float>(_step) / static_cast<float>(_prefabs.size() + 2);
    }

    // A failed load also counts as done, so preparation reaches 1 and Build reports the stored
    // problems.
    float Finish() {
        try {
            _asset = _db.LoadScene(_name);
        } catch (const AssetError& e) {
            _problems = e.problems();
        }
        _done = true;
        return 1.0f;
    }

    // Runs the remaining steps at once if preparation was not finished. A failed load is logged
    // and leaves the scene without the file's objects.
    void Build(Scene& scene) {
        while (!_done) Prepare();
        if (!_asset) {
            for (const AssetProblem& p : _problems) Log::Error(p.ToString());
            Log::Error("Scene '{}' could not be built from its file", _name);
            return;
        }
        detail::CloneForest(std::vector<const GameObject*>(_asset->roots.begin(), _asset->roots.end()),
                            nullptr, &scene);
        scene.GetOrAddSystem<SceneFile>(*_asset);
    }

private:
    AssetDatabase& _db;
    std::string _name;
    std::vector<std::string> _prefabs;
    size_t _step = 0;
    bool _done = false;
    // Owned by the database's cache, not by the job.
    const SceneAsset* _asset = nullptr;
    std::vector<AssetProblem> _problems;
};

}  // namespace

AssetDatabase& AssetDatabase::Install(Engine& engine) {
    AssetDatabase& db = engine.GetOrAddModule<AssetDatabase>(engine.settings().assetsPath);
    // The resolver and its jobs hold the database by reference, so it must outlive them.
    engine.scenes().SetResolver([&db](const std::string& name) -> std::optional<SceneDescription> {
        try {
            if (!db.Exists("scenes", name)) return std::nullopt;
        } catch (const AssetError&) {
            return std::nullopt;  // not a plain scene name
        }
        // Shared by both callbacks, because Build uses the state that Prepare gathered.
        auto job = std::make_shared<SceneLoadJob>(db, name);
        return SceneDescription{[job] { return job->Prepare(); }, [job](Scene& scene) { job->Build(scene); }};
    });
    return db;
}

}  // namespace engine
