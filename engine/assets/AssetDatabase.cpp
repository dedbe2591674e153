#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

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
    std::string name = std::string(folder) + "/" + std::string(path);
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return name;
}

std::filesystem::path AssetDatabase::FileOf(std::string_view folder, std::string_view path) const {
    const std::string name = FileName(folder, path);
    if (std::string problem = PathProblem(path); !problem.empty())
        throw AssetError(name, "", "path '" + std::string(path) + "' " + problem);
    return _root / name;
}

std::string AssetDatabase::PathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/' || path.front() == '\\' || std::filesystem::path(std::string(path)).is_absolute())
        return "is absolute; asset paths are relative to the assets folder";
    for (const auto& part : std::filesystem::path(std::string(path)))
        if (part == "..") return "leaves the assets folder";
    if (path.find('\\') != std::string_view::npos) return "uses '\\'; separate folders with '/'";
    return "";
}

bool AssetDatabase::Exists(std::string_view folder, std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(folder, path), ec);
}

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
    std::sort(out.begin(), out.end());
    return out;
}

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
    NoteUse(key);
    if (auto it = _prefabs.find(key); it != _prefabs.end()) {
        if (!it->second.problems.empty()) throw AssetError(it->second.problems);
        return it->second.root;
    }
    if (!Exists("resources", path)) return nullptr;
    PrefabEntry entry;
    try {
        entry.root = ParsePrefab(std::string(path));
    } catch (const AssetError& e) {
        entry.problems = e.problems();
    }
    auto& stored = _prefabs[key] = std::move(entry);
    if (!stored.problems.empty()) throw AssetError(stored.problems);
    return stored.root;
}

GameObject* AssetDatabase::ParsePrefab(const std::string& path) {
    const std::string file = FileName("resources", path);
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
    if (!ctx.problems().empty()) {
        if (root) DestroyTemplate(*root);
        throw AssetError(ctx.problems());
    }
    _failedChecks[file] = ctx.failedChecks();
    return root;
}

void AssetDatabase::DestroyTemplate(GameObject& root) {
    for (auto& [component, pending] : std::vector(_pending.begin(), _pending.end()))
        if (&component->gameObject().transform().root() == &root.transform()) _pending.erase(component);
    PlayerLoop::DestroyNow(root);  // dormant: no callbacks
}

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

namespace {
// {"type": "...", "fields": {...}}; type may be left out when the expected type is concrete.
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
}  // namespace

std::shared_ptr<ConfigAsset> AssetDatabase::ParseConfig(const std::string& path) {
    const std::string file = FileName("configs", path);
    if (std::find(_loading.begin(), _loading.end(), file) != _loading.end())
        throw AssetError(file, "", "configuration asset refers to itself through its fields");
    _uses.erase(file);
    Json doc = ReadDocument("configs", path);
    LoadingGuard guard(*this, file);
    ReadContext ctx(file);
    auto config = ReadConfigObject(doc, nullptr, ctx);
    if (!ctx.problems().empty()) throw AssetError(ctx.problems());
    config->_assetPath = path;
    return config;
}

std::shared_ptr<ConfigAsset> ReadContext::LoadConfig(const Json& value, std::type_index expected) {
    const TypeInfo* expectedType = ComponentRegistry::Instance().Find(expected);
    const std::string expectedName = expectedType ? expectedType->name() : detail::TargetName(expected);
    if (value.is_object()) return ReadConfigObject(value, expectedType, *this);
    if (!value.is_string()) {
        Error(std::string("expected a configuration path, an inline object or null, found ") +
              detail::JsonKind(value));
        return nullptr;
    }
    const std::string path = value.get<std::string>();
    AssetDatabase& db = AssetDatabase::Current();
    std::shared_ptr<ConfigAsset> config;
    try {
        const std::string file = AssetDatabase::FileName("configs", path);
        if (std::find(db.loading().begin(), db.loading().end(), file) != db.loading().end()) {
            Error("configuration '" + path + "' refers to itself through its fields");
            return nullptr;
        }
        config = db.LoadConfig(path);
    } catch (const AssetError& e) {
        Error("configuration '" + path + "' is invalid: " + e.problems().front().ToString());
        return nullptr;
    }
    if (!config) {
        Error("no configuration '" + path + "'" + DidYouMean(path, db.List("configs")));
        return nullptr;
    }
    const TypeInfo* actual = ComponentRegistry::Instance().Of(*config);
    if (!actual || !actual->IsA(expected)) {
        Error("configuration '" + path + "' is a " + (actual ? actual->name() : std::string("?")) +
              ", not a " + expectedName);
        return nullptr;
    }
    return config;
}

bool ReadContext::CheckResourcePath(const std::string& path) {
    AssetDatabase& db = AssetDatabase::Current();
    try {
        db.NoteUse(AssetDatabase::FileName("resources", path));
        if (db.Exists("resources", path)) return true;
        Error("no resource '" + path + "'" + DidYouMean(path, db.List("resources")));
    } catch (const AssetError& e) {
        Error(e.problems().front().message);
    }
    return false;
}

// ---- cache -------------------------------------------------------------------------

void AssetDatabase::Clear() {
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
    if (_loading.empty() || _loading.back() == file) return;
    auto& used = _uses[_loading.back()];
    if (std::find(used.begin(), used.end(), file) == used.end()) used.push_back(file);
}

std::vector<std::string> AssetDatabase::FilesUsedBy(const std::string& file) const {
    std::vector<std::string> files{file};
    for (size_t i = 0; i < files.size(); ++i) {
        auto it = _uses.find(files[i]);
        if (it == _uses.end()) continue;
        for (const std::string& used : it->second)
            if (std::find(files.begin(), files.end(), used) == files.end()) files.push_back(used);
    }
    return files;
}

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
    auto addUsed = [&](const std::string& file) {
        for (const std::string& used : FilesUsedBy(file))
            if (std::find(parsedSince.begin(), parsedSince.end(), used) == parsedSince.end())
                parsedSince.push_back(used);
    };
    for (const auto& [file, entry] : evicted._prefabs) addUsed(file);
    for (const auto& [file, entry] : evicted._configs) addUsed(file);
    Evicted discarded = Evict(parsedSince);
    for (auto& [file, entry] : evicted._prefabs) _prefabs.emplace(file, std::move(entry));
    for (auto& [file, entry] : evicted._configs) _configs.emplace(file, std::move(entry));
    for (auto& [file, uses] : evicted._uses) _uses[file] = std::move(uses);
    evicted._prefabs.clear();
    evicted._configs.clear();
}

AssetDatabase::Evicted::Evicted(Evicted&& other) noexcept
    : _db(other._db),
      _prefabs(std::move(other._prefabs)),
      _configs(std::move(other._configs)),
      _uses(std::move(other._uses)) {
    other._prefabs.clear();
}

AssetDatabase::Evicted& AssetDatabase::Evicted::operator=(Evicted&& other) noexcept {
    if (this != &other) {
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

void AssetDatabase::Evicted::DestroyTemplates() {
    for (auto& [file, entry] : _prefabs)
        if (entry.root && _db) _db->DestroyTemplate(*entry.root);
    _prefabs.clear();
}

// ---- Resources ---------------------------------------------------------------------

GameObject* Resources::Load(std::string_view path) {
    return AssetDatabase::Current().LoadPrefab(path);
}

std::shared_ptr<ConfigAsset> Resources::LoadConfig(std::string_view path) {
    return AssetDatabase::Current().LoadConfig(path);
}

void Resources::UnloadUnusedAssets() {
    AssetDatabase::Current().Clear();
}

}  // namespace engine
