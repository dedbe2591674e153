/*
 * Reads the JSON files below the assets folder into prefab templates, configuration objects,
 * scenes and project settings, and caches the outcome of each parse, including its problems. The
 * loaders look in the cache first, then check that the file exists, parse it, store the entry and
 * only then throw or return. While a file is parsed, the prefabs and configurations it loads are
 * noted as its uses, which Evict and Restore build on to swap entries during a reload. Install
 * connects scene files to the engine through a job that prepares a scene in steps and then clones
 * its templates.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

// Prefabs and scene roots are built into this private scene, apart from the scenes that receive
// the clones.
AssetDatabase::AssetDatabase(std::filesystem::path root)
    : _root(std::move(root)), _templates(std::make_unique<Scene>("Templates")) {}

AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Assets need a running engine");
    return engine->GetOrAddModule<AssetDatabase>(engine->settings().assetsPath);
}

// ---- paths and documents -----------------------------------------------------------

std::string AssetDatabase::FileName(std::string_view folder, std::string_view path) {
    // The result is both the path below the root and the cache key. "ui/menu" and "ui/menu.json"
    // in "resources" both become "resources/ui/menu.json", so they share one entry.
    std::string name = std::string(folder) + "/" + std::string(path);
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return name;
}

// Checks the path before it is joined to the root, so a rejected path throws before any file is
// touched.
std::filesystem::path AssetDatabase::FileOf(std::string_view folder, std::string_view path) const {
    const std::string name = FileName(folder, path);
    if (std::string problem = PathProblem(path); !problem.empty())
        throw AssetError(name, "", "path '" + std::string(path) + "' " + problem);
    return _root / name;
}

// Returns the end of a sentence that FileOf starts with "path '...'", or an empty string when the
// path is acceptable.
std::string AssetDatabase::PathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/' || path.front() == '\\' || std::filesystem::path(std::string(path)).is_absolute())
        return "is absolute; asset paths are relative to the assets folder";
    // Compares whole path components: "a/../b" is refused, while a file called "a..b" passes.
    for (const auto& part : std::filesystem::path(std::string(path)))
        if (part == "..") return "leaves the assets folder";
    if (path.find('\\') != std::string_view::npos) return "uses '\\'; separate folders with '/'";
    return "";
}

// File system errors count as "not there", but a malformed path still throws from FileOf.
bool AssetDatabase::Exists(std::string_view folder, std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(folder, path), ec);
}

// Gives names as the loaders take them: relative to the folder, with '/' and without ".json". A
// missing folder gives an empty list, and an error during the walk ends it with what was found so
// far.
std::vector<std::string> AssetDatabase::List(std::string_view folder) const {
    std::vector<std::string> out;
    const auto base = _root / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) return out;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec); !ec && it != decltype(it)();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string rel = std::filesystem::relative(it->path(), base).generic_string();
        out.push_back(rel.substr(0, rel.size() - 5));
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Read and syntax failures both leave as AssetError carrying the file's name, so the loaders have
// a single exception type to cache.
Json AssetDatabase::ReadDocument(std::string_view folder, std::string_view path) const {
    const std::string name = FileName(folder, path);
    std::string text;
    try {
        text = ReadBoundedFile(FileOf(folder, path), FileLimits::kAsset);
    } catch (const FileReadError& e) {
        throw AssetError(name, "", e.reason());
    }
    try {
        return ParseBoundedJson<Json>(text, /*allowComments=*/true);
    } catch (const JsonParseError& e) {  // a syntax error, deep nesting, or a number too large for a double
        throw AssetError(name, "", std::string("invalid JSON: ") + e.what());
    }
}

// ---- prefabs -----------------------------------------------------------------------

GameObject* AssetDatabase::LoadPrefab(std::string_view path) {
    const std::string key = FileName("resources", path);
    // Comes before the cache lookup, so a prefab that is already loaded still counts as used by
    // the file being parsed.
    NoteUse(key);
    if (auto it = _prefabs.find(key); it != _prefabs.end()) {
        // A failed parse is remembered too: later calls throw the same problems without reading
        // the file again, until the entry is evicted or cleared.
        if (!it->second.problems.empty()) throw AssetError(it->second.problems);
        return it->second.root;
    }
    // A missing file leaves no entry, so one that is created later will be found.
    if (!Exists("resources", path)) return nullptr;
    PrefabEntry entry;
    try {
        entry.root = ParsePrefab(std::string(path));
    } catch (const AssetError& e) {
        entry.problems = e.problems();
    }
    // Stored before the throw below, so that the failure is cached as well.
    auto& stored = _prefabs[key] = std::move(entry);
    if (!stored.problems.empty()) throw AssetError(stored.problems);
    return stored.root;
}

GameObject* AssetDatabase::ParsePrefab(const std::string& path) {
    const std::string file = FileName("resources", path);
    // The uses are collected anew by this parse; files it no longer refers to must not linger in
    // the list.
    _uses.erase(file);
    Json doc = ReadDocument("resources", path);
    LoadingGuard guard(*this, file);
    ReadContext ctx(file);
    DormantScope dormant;
    TreeBuilder builder(*this, ctx, false);
    std::string defaultName = std::filesystem::path(path).filename().string();
    GameObject* root = builder.Build(doc, nullptr, *_templates, defaultName);
    if (root) {
        builder.AddFileRoot(*root);
        builder.Finish();
    }
    // Build can return a root although problems were noted. That template is destroyed, since
    // nothing would refer to it once the exception leaves.
    if (!ctx.problems().empty()) {
        if (root) DestroyTemplate(*root);
        throw AssetError(ctx.problems());
    }
    // Failed checks do not reject the prefab; they are kept for FailedChecks to hand out.
    _failedChecks[file] = ctx.failedChecks();
    return root;
}

void AssetDatabase::DestroyTemplate(GameObject& root) {
    // Walks a copy because the loop erases from _pending. This has to precede the destruction
    // below: the keys are component addresses, and finding their root dereferences them.
    for (auto& [component, pending] : std::vector(_pending.begin(), _pending.end()))
        if (&component->gameObject().transform().root() == &root.transform()) _pending.erase(component);
    PlayerLoop::DestroyNow(root);  // dormant: no callbacks
}

// Files without an entry share one static empty list, so the returned reference is valid in either
// case.
const std::vector<AssetProblem>& AssetDatabase::FailedChecks(const std::string& file) const {
    static const std::vector<AssetProblem> kNone;
    auto it = _failedChecks.find(file);
    return it == _failedChecks.end() ? kNone : it->second;
}

const std::vector<AssetDatabase::PendingReference>* AssetDatabase::PendingOf(const Component& c) const {
    auto it = _pending.find(&c);
    return it == _pending.end() ? nullptr : &it->second;
}

void AssetDatabase::AddPending(const Component& c, PendingReference pending) {
    _pending[&c].push_back(std::move(pending));
}

// ---- configuration assets ----------------------------------------------------------

std::shared_ptr<ConfigAsset> AssetDatabase::LoadConfig(std::string_view path) {
    // Follows the same steps as LoadPrefab, but hands out shared ownership, so a holder keeps its
    // object even after the cache drops the entry.
    const std::string key = FileName("configs", path);
    NoteUse(key);
    if (auto it = _configs.find(key); it != _configs.end()) {
        if (!it->second.problems.empty()) throw AssetError(it->second.problems);
        return it->second.config;
    }
    if (!Exists("configs", path)) return nullptr;
    ConfigEntry entry;
    try {
        entry.config = ParseConfig(std::string(path));
    } catch (const AssetError& e) {
        entry.problems = e.problems();
    }
    auto& stored = _configs[key] = std::move(entry);
    if (!stored.problems.empty()) throw AssetError(stored.problems);
    return stored.config;
}

namespace detail {

// expected is the type the context asks for, or null for a whole file, where "type" is then
// required. A named type may be the expected one or anything derived from it. Problems inside
// "fields" are noted in ctx while the object is still returned, so callers must look at
// ctx.problems() and not just at the result.
std::shared_ptr<ConfigAsset> ReadConfigObject(const Json& j, const TypeInfo* expected, ReadContext& ctx) {
    using Scope = ReadContext::Scope;
    if (!j.is_object()) {
        ctx.Error(std::string("expected a configuration object, found ") + detail::JsonKind(j));
        return nullptr;
    }
    TreeBuilder::CheckKeys(j, {"type", "fields"}, ctx, "a configuration asset");
    auto& registry = ComponentRegistry::Instance();
    const TypeInfo* type = expected;
    if (j.contains("type")) {
        Scope scope(ctx, "type");
        std::string name;
        if (!FieldCodec<std::string>::Read(j["type"], name, ctx)) return nullptr;
        type = registry.FindConfig(name);
        if (!type) {
            ctx.Error("unknown configuration type '" + name + "'" + DidYouMean(name, registry.ConfigNames()));
            return nullptr;
        }
        if (expected && !type->IsA(expected->type())) {
            ctx.Error("a " + name + " is not a " + expected->name());
            return nullptr;
        }
    }
    if (!type) {
        ctx.Error("the configuration asset has no type");
        return nullptr;
    }
    // An abstract type has no factory to call.
    if (!type->createConfig) {
        ctx.Error("configuration type '" + type->name() + "' is abstract; name a concrete type");
        return nullptr;
    }
    std::shared_ptr<ConfigAsset> config = type->createConfig();
    if (j.contains("fields")) {
        Scope scope(ctx, "fields");
        const Json& fields = j["fields"];
        if (!fields.is_object()) {
            ctx.Error(std::string("expected an object of fields, found ") + detail::JsonKind(fields));
        } else {
            for (auto& [key, value] : fields.items()) {
                // The scope puts the key into the location of whatever is reported for this field.
                // An unknown field does not end the loop, so one pass reports as many problems as
                // it can.
                Scope field(ctx, key);
                const FieldInfo* info = type->FindField(key);
                if (!info)
                    ctx.Error("unknown field '" + key + "' of " + type->name() +
                              DidYouMean(key, type->FieldNames()));
                else
                    info->read(config.get(), value, ctx);
            }
        }
    }
    return config;
}

}  // namespace detail

std::shared_ptr<ConfigAsset> AssetDatabase::ParseConfig(const std::string& path) {
    const std::string file = FileName("configs", path);
    // A configuration enters the cache only after its parse, so a cycle such as A, B, A would miss
    // the cache and recurse without end. Finding the file among those being loaded stops it, and
    // the test must come before the guard below registers this file.
    if (std::find(_loading.begin(), _loading.end(), file) != _loading.end())
        throw AssetError(file, "", "configuration asset refers to itself through its fields");
    _uses.erase(file);
    Json doc = ReadDocument("configs", path);
    LoadingGuard guard(*this, file);
    ReadContext ctx(file);
    auto config = detail::ReadConfigObject(doc, nullptr, ctx);
    if (!ctx.problems().empty()) throw AssetError(ctx.problems());
    // Set only on objects read from their own file, in the form the caller passed and without the
    // folder.
    config->_assetPath = path;
    return config;
}

// ---- cache -------------------------------------------------------------------------

void AssetDatabase::Clear() {
    // Empties what points into the templates before the scene that owns them is replaced. Pointers
    // from LoadPrefab and LoadScene, and references to the project settings, must not be kept
    // across this call.
    _failedChecks.clear();
    _pending.clear();
    _prefabs.clear();
    _configs.clear();
    _scenes.clear();
    _project.reset();
    _projectProblems.clear();
    _uses.clear();
    // The templates go without callbacks: they never woke.
    _templates = std::make_unique<Scene>("Templates");
}

// ---- reloading ---------------------------------------------------------------------

void AssetDatabase::NoteUse(const std::string& file) {
    // The last file in _loading is the one being parsed. Outside a parse there is no user to
    // record, and a file is not listed as using itself.
    if (_loading.empty() || _loading.back() == file) return;
    auto& used = _uses[_loading.back()];
    if (std::find(used.begin(), used.end(), file) == used.end()) used.push_back(file);
}

std::vector<std::string> AssetDatabase::FilesUsedBy(const std::string& file) const {
    // The list doubles as the work queue: files appended during the loop are visited in turn,
    // which is why it runs by index. If A uses B and C, and B uses C, the result is A, B, C. The
    // duplicate test also ends cycles.
    std::vector<std::string> files{file};
    for (size_t i = 0; i < files.size(); ++i) {
        auto it = _uses.find(files[i]);
        if (it == _uses.end()) continue;
        for (const std::string& used : it->second)
            if (std::find(files.begin(), files.end(), used) == files.end()) files.push_back(used);
    }
    return files;
}

// Moves the entries out of the cache without destroying them, so the next load parses the files
// afresh while the old templates stay alive in the returned object. They are destroyed with it
// unless Restore takes them back. Files that are not cached are passed over.
AssetDatabase::Evicted AssetDatabase::Evict(const std::vector<std::string>& files) {
    Evicted evicted;
    evicted._db = this;
    for (const std::string& file : files) {
        if (auto it = _prefabs.find(file); it != _prefabs.end()) {
            evicted._prefabs.insert(_prefabs.extract(it));
        } else if (auto config = _configs.find(file); config != _configs.end()) {
            evicted._configs.insert(_configs.extract(config));
        }
        if (auto uses = _uses.find(file); uses != _uses.end()) evicted._uses.insert(_uses.extract(uses));
    }
    return evicted;
}

void AssetDatabase::Restore(Evicted evicted) {
    // What was parsed since goes, with everything it used: a failed attempt must leave
    // no entry behind that a later load would take for the restored one's.
    std::vector<std::string> parsedSince;
    // The old use lists were moved out by Evict, so this follows the ones that the new parse
    // recorded.
    auto addUsed = [&](const std::string& file) {
        for (const std::string& used : FilesUsedBy(file))
            if (std::find(parsedSince.begin(), parsedSince.end(), used) == parsedSince.end())
                parsedSince.push_back(used);
    };
    for (const auto& [file, entry] : evicted._prefabs) addUsed(file);
    for (const auto& [file, entry] : evicted._configs) addUsed(file);
    // Frees the keys for the entries put back below, since emplace would not replace an existing
    // one. The templates it holds are destroyed when the function returns.
    Evicted discarded = Evict(parsedSince);
    for (auto& [file, entry] : evicted._prefabs) _prefabs.emplace(file, std::move(entry));
    for (auto& [file, entry] : evicted._configs) _configs.emplace(file, std::move(entry));
    for (auto& [file, uses] : evicted._uses) _uses[file] = std::move(uses);
    // The moved entries may still hold their raw root pointers, and the destructor of evicted
    // would destroy the templates that were just put back.
    evicted._prefabs.clear();
    evicted._configs.clear();
}

AssetDatabase::Evicted::Evicted(Evicted&& other) noexcept
    : _db(other._db),
      _prefabs(std::move(other._prefabs)),
      _configs(std::move(other._configs)),
      _uses(std::move(other._uses)) {
    // A moved-from map may still contain entries. Clearing it leaves this object as the sole owner
    // of the templates.
    other._prefabs.clear();
}

AssetDatabase::Evicted& AssetDatabase::Evicted::operator=(Evicted&& other) noexcept {
    if (this != &other) {
        // The templates held so far have to go first, as overwriting the map would only drop the
        // pointers to them.
        DestroyTemplates();
        _db = other._db;
        _prefabs = std::move(other._prefabs);
        _configs = std::move(other._configs);
        _uses = std::move(other._uses);
        other._prefabs.clear();
    }
    return *this;
}

AssetDatabase::Evicted::~Evicted() {
    DestroyTemplates();
}

// An entry whose parse failed has no root. The database must outlive this object, because it does
// the destroying.
void AssetDatabase::Evicted::DestroyTemplates() {
    for (auto& [file, entry] : _prefabs)
        if (entry.root && _db) _db->DestroyTemplate(*entry.root);
    _prefabs.clear();
}

// ---- project settings --------------------------------------------------------------

namespace {
using Scope = ReadContext::Scope;
constexpr const char* kProjectFile = "ProjectSettings";

void ReadLayers(const Json& list, ProjectSettings& s, ReadContext& ctx) {
    // The limit matches the 32-bit masks in which collisions are kept.
    if (!list.is_array() || list.size() > ProjectSettings::kLayerCount) {
        ctx.Error("expected a list of at most 32 layer names");
        return;
    }
    // Drops the default names, so the duplicate test below compares only names from this list.
    s.layers = {};
    for (size_t i = 0; i < list.size(); ++i) {
        Scope item(ctx, i);
        std::string name;
        if (!FieldCodec<std::string>::Read(list[i], name, ctx)) continue;
        // A layer's number is its position in the list. An empty name leaves that number unused
        // and may occur many times.
        if (!name.empty() && s.NameToLayer(name) >= 0) {
            ctx.Error("layer '" + name + "' is named twice");
            continue;
        }
        s.layers[i] = name;
    }
    // An empty list ends up here too, since layer 0 then has no name.
    if (s.layers[0] != "Default") ctx.ErrorAt(ctx.pointer() + "/0", "layer 0 must be \"Default\"");
}

void ReadIgnoredPairs(const Json& list, ProjectSettings& s, ReadContext& ctx) {
    if (!list.is_array()) {
        ctx.Error(std::string("expected a list of [layer, layer] pairs, found ") + detail::JsonKind(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Scope item(ctx, i);
        const Json& pair = list[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            ctx.Error("expected a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        int a = s.NameToLayer(pair[0].get<std::string>());
        int b = s.NameToLayer(pair[1].get<std::string>());
        // Looks at both sides before giving up on the pair, so two misspelt names are reported
        // together.
        for (int k = 0; k < 2; ++k) {
            if ((k == 0 ? a : b) >= 0) continue;
            Scope side(ctx, static_cast<size_t>(k));
            const std::string name = pair[k].get<std::string>();
            ctx.Error("unknown layer '" + name + "'" + DidYouMean(name, s.LayerNames()));
        }
        if (a < 0 || b < 0) continue;
        // Cleared in both directions to keep the matrix symmetric: for layers 3 and 5, row 3 loses
        // bit 5 and row 5 loses bit 3.
        s.collisions[a] &= ~(1u << b);
        s.collisions[b] &= ~(1u << a);
    }
}
// {"Sensor": ["Hero"], ...}: each layer named as a key meets the listed layers and no other.
void ReadSensorLayers(const Json& map, ProjectSettings& s, ReadContext& ctx) {
    if (!map.is_object()) {
        ctx.Error(std::string("expected an object of layer: [layers it meets], found ") +
                  detail::JsonKind(map));
        return;
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        Scope item(ctx, it.key());
        const int sensor = s.NameToLayer(it.key());
        if (sensor < 0) {
            ctx.Error("unknown layer '" + it.key() + "'" + DidYouMean(it.key(), s.LayerNames()));
            continue;
        }
        if (!it.value().is_array()) {
            ctx.Error("expected a list of layer names");
            continue;
        }
        uint32_t meets = 0;
        for (size_t i = 0; i < it.value().size(); ++i) {
            Scope entry(ctx, i);
            const Json& name = it.value()[i];
            const int layer = name.is_string() ? s.NameToLayer(name.get<std::string>()) : -1;
            if (layer < 0) {
                const std::string text = name.is_string() ? name.get<std::string>() : name.dump();
                ctx.Error("unknown layer '" + text + "'" + DidYouMean(text, s.LayerNames()));
                continue;
            }
            meets |= 1u << layer;
        }
        // Only takes collisions away, so a pair ignored earlier stays ignored. With Sensor as
        // layer 8 and Hero as layer 3, meets is 1 << 3: each row but 3 loses bit 8, and row 8
        // keeps at most bit 3. A sensor meets its own layer only if it lists itself, and two
        // sensor layers meet only if each lists the other.
        for (int other = 0; other < ProjectSettings::kLayerCount; ++other) {
            const bool collide = (meets >> other) & 1u;
            if (!collide) s.collisions[other] &= ~(1u << sensor);
        }
        s.collisions[sensor] &= meets;
    }
}
}  // namespace

const ProjectSettings& AssetDatabase::LoadProject() {
    // Tested before _project, because project() stores the defaults there after a failure. This
    // function goes on throwing the problems while project() returns those defaults.
    if (!_projectProblems.empty()) throw AssetError(_projectProblems);
    if (_project) return *_project;
    // Sections that the file leaves out, or a file that does not exist, keep the default values.
    ProjectSettings s = ProjectSettings::Defaults();
    if (Exists("project", kProjectFile)) {
        const std::string file = FileName("project", kProjectFile);
        ReadContext ctx(file);
        try {
            Json doc = ReadDocument("project", kProjectFile);
            if (!doc.is_object()) {
                ctx.Error("expected an object");
            } else {
                TreeBuilder::CheckKeys(
                    doc, {"layers", "ignoredCollisions", "sensorLayers", "applicationInstallers"}, ctx,
                    "the project settings");
                // Layer names come first, since the two collision sections look their layers up in
                // s.
                if (doc.contains("layers")) {
                    Scope scope(ctx, "layers");
                    ReadLayers(doc["layers"], s, ctx);
                }
                if (doc.contains("ignoredCollisions")) {
                    Scope scope(ctx, "ignoredCollisions");
                    ReadIgnoredPairs(doc["ignoredCollisions"], s, ctx);
                }
                if (doc.contains("sensorLayers")) {
                    Scope scope(ctx, "sensorLayers");
                    ReadSensorLayers(doc["sensorLayers"], s, ctx);
                }
                if (doc.contains("applicationInstallers")) {
                    Scope scope(ctx, "applicationInstallers");
                    s.applicationInstallers = ReadInstallers(doc["applicationInstallers"], ctx);
                }
            }
        } catch (const AssetError& e) {
            // A document that could not be read joins the same path as problems found inside it:
            // remembered, then thrown.
            ctx.problems() = e.problems();
        }
        if (!ctx.problems().empty()) {
            _projectProblems = ctx.problems();
            throw AssetError(_projectProblems);
        }
    }
    _project = std::move(s);
    return *_project;
}

// For callers that need settings in any case. The problems are logged once, as the defaults stored
// here answer the following calls.
const ProjectSettings& AssetDatabase::project() {
    if (_project) return *_project;
    try {
        return LoadProject();
    } catch (const AssetError& e) {
        for (const AssetProblem& p : e.problems()) Log::Error(p.ToString());
        _project = ProjectSettings::Defaults();
        return *_project;
    }
}

// ---- scene files -------------------------------------------------------------------

bool AssetDatabase::HasScene(std::string_view name) const {
    // Also true for a scene whose parse failed, as that is cached as well.
    return _scenes.count(FileName("scenes", name)) > 0;
}

// The returned asset belongs to the cache, and null means that there is no such file. Unlike the
// prefab and configuration loaders, this one records no use.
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

std::unique_ptr<SceneAsset> AssetDatabase::ParseScene(const std::string& name) {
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
                // An object that cannot be built is skipped and the rest are still read, so their
                // problems show up in the same attempt.
                Scope item(ctx, i);
                if (GameObject* root = builder.Build(objects[i], nullptr, *_templates, "GameObject")) {
                    builder.AddFileRoot(*root);
                    asset->roots.push_back(root);
                }
            }
            // Runs once for the whole file, after the loop has built all the roots.
            builder.Finish();
        }
    }
    // One problem rejects the whole scene. The roots built so far would otherwise stay in the
    // template scene with no asset to refer to them.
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
    // Malformed parts are passed over in silence here, because the scene parse reports them.
    if (!objects.is_array()) return;
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto it = o.find("prefab"); it != o.end() && it->is_string()) {
            // Each name is kept once, so a prefab placed ten times costs a single step.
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

    // Does one step per call and returns the progress. With two prefabs the calls return 0.25, 0.5
    // and 0.75, and the fourth parses the scene and returns 1. Further calls do nothing.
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
                // The result is not needed: the call fills the cache, so the scene parse finds the
                // prefab ready.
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

    // Marks the job as done even when the scene failed, so callers do not wait for ever; Build
    // reports the problems.
    float Finish() {
        try {
            _asset = _db.LoadScene(_name);
        } catch (const AssetError& e) {
            _problems = e.problems();
        }
        _done = true;
        return 1.0f;
    }

    void Build(Scene& scene) {
        while (!_done) Prepare();
        // Also reached when the file vanished after the scene was resolved. LoadScene then returns
        // null without problems, and only the last message is logged.
        if (!_asset) {
            for (const AssetProblem& p : _problems) Log::Error(p.ToString());
            Log::Error("Scene '{}' could not be built from its file", _name);
            return;
        }
        // The scene receives copies, so the templates stay as parsed and the same asset can be
        // built again.
        detail::CloneForest(std::vector<const GameObject*>(_asset->roots.begin(), _asset->roots.end()),
                            nullptr, &scene);
        scene.GetOrAddSystem<SceneFile>(*_asset);
    }

private:
    AssetDatabase& _db;
    std::string _name;
    std::vector<std::string> _prefabs;
    // 0 reads the file, 1 to n load the n prefabs, and n + 1 parses the scene.
    size_t _step = 0;
    bool _done = false;
    // Owned by the database's cache, so it is valid only until the database is cleared.
    const SceneAsset* _asset = nullptr;
    std::vector<AssetProblem> _problems;
};

}  // namespace

AssetDatabase& AssetDatabase::Install(Engine& engine) {
    AssetDatabase& db = engine.GetOrAddModule<AssetDatabase>(engine.settings().assetsPath);
    // The resolver keeps a reference to db, which must therefore live as long as the resolver can
    // be called. An empty result says that the name is not a scene file.
    engine.scenes().SetResolver([&db](const std::string& name) -> std::optional<SceneDescription> {
        try {
            if (!db.Exists("scenes", name)) return std::nullopt;
        } catch (const AssetError&) {
            return std::nullopt;  // not a plain scene name
        }
        // Both callbacks share this job, so Build finds what Prepare has loaded. Each time a name
        // is resolved, a new job starts from step 0.
        auto job = std::make_shared<SceneLoadJob>(db, name);
        return SceneDescription{[job] { return job->Prepare(); }, [job](Scene& scene) { job->Build(scene); }};
    });
    return db;
}

}  // namespace engine
