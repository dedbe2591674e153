#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Engine.h"

namespace engine {

// The running engine's asset folder: parses files on demand and keeps what it parsed.
// Templates (prefabs and the objects of scene files) live dormant in a private scene that
// no frame ever visits. Resources, Instantiate and the scene resolver work through it.
class AssetDatabase final : public EngineModule {
    struct PrefabEntryData {
        GameObject* root = nullptr;
        std::vector<AssetProblem> problems;
    };
    struct ConfigEntryData {
        std::shared_ptr<ConfigAsset> config;
        std::vector<AssetProblem> problems;
    };

public:
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase() override;

    // The running engine's database (created on first use); throws without an engine.
    static AssetDatabase& Current();
    // Creates the database and serves assets/scenes/<Name>.json to the scene manager.
    static AssetDatabase& Install(Engine& engine);

    const std::filesystem::path& root() const { return _root; }

    // nullptr when the file does not exist; AssetError when it is invalid (cached too).
    GameObject* LoadPrefab(std::string_view path);
    std::shared_ptr<ConfigAsset> LoadConfig(std::string_view path);
    const SceneAsset* LoadScene(std::string_view name);
    bool HasScene(std::string_view name) const;  // parsed (or failed) already
    // assets/project/ProjectSettings.json, or the built-in defaults without one. A broken
    // file is logged and the defaults stand in (the validator reports it).
    const ProjectSettings& project();
    // Loads the project settings, throwing AssetError when the file is invalid.
    const ProjectSettings& LoadProject();

    // Forgets every cached asset.
    void Clear();

    // ---- reloading changed files ----
    // Cached entries taken out of the cache; when it goes, their templates go with it. It
    // must not outlive the database or a Clear().
    class Evicted {
    public:
        Evicted() = default;
        Evicted(Evicted&& other) noexcept;
        Evicted& operator=(Evicted&&) noexcept;
        ~Evicted();
        size_t size() const { return _prefabs.size() + _configs.size(); }

    private:
        friend class AssetDatabase;
        void DestroyTemplates();
        AssetDatabase* _db = nullptr;
        std::unordered_map<std::string, PrefabEntryData> _prefabs;
        std::unordered_map<std::string, ConfigEntryData> _configs;
        std::unordered_map<std::string, std::vector<std::string>> _uses;
    };
    // The file ("resources/levels/Level_1.json") and every file it used when it was parsed
    // (nested prefabs, configuration assets, resources its fields name), and theirs, each
    // once, the file first.
    std::vector<std::string> FilesUsedBy(const std::string& file) const;
    // Takes these files' cached entries out of the cache, so the next load reads them again.
    Evicted Evict(const std::vector<std::string>& files);
    // Puts evicted entries back in place of whatever was parsed for those files since.
    void Restore(Evicted evicted);
    // Notes that the file being parsed uses this one.
    void NoteUse(const std::string& file);

    // "prefabs/Hero" -> the file under the given folder; AssetError for ".." or absolute.
    std::filesystem::path FileOf(std::string_view folder, std::string_view path) const;
    // Files of a folder ("resources") as asset paths without ".json", sorted.
    std::vector<std::string> List(std::string_view folder) const;
    bool Exists(std::string_view folder, std::string_view path) const;
    // Parses a JSON document (comments allowed); AssetError on a syntax error.
    Json ReadDocument(std::string_view folder, std::string_view path) const;
    static std::string FileName(std::string_view folder, std::string_view path);
    // What makes path unfit to name a file of the assets folder (absolute, "..", "\\",
    // empty), or "" when it is fit. Every path an asset names follows this rule.
    static std::string PathProblem(std::string_view path);

    // A required reference of a template that only an ancestor can satisfy: it is
    // proposed again when the template is placed (nested or instantiated).
    struct PendingReference {
        const FieldInfo* field;
        std::string origin;  // "resources/prefabs/Hold.json /components/0", for messages
    };
    const std::vector<PendingReference>* PendingOf(const Component& c) const;
    void AddPending(const Component& c, PendingReference pending);

    // The checks (ComponentRegistry.h) a loaded prefab or scene file fails, by file name
    // ("resources/levels/Level_1.json"); empty for a well-made or unloaded file.
    const std::vector<AssetProblem>& FailedChecks(const std::string& file) const;

    // The chain of files being loaded, for cycle messages.
    const std::vector<std::string>& loading() const { return _loading; }

private:
    using PrefabEntry = PrefabEntryData;
    using ConfigEntry = ConfigEntryData;
    struct SceneEntry {
        std::unique_ptr<SceneAsset> scene;
        std::vector<AssetProblem> problems;
    };
    // Marks a file as being loaded for as long as it lives (cycle detection).
    class LoadingGuard {
    public:
        LoadingGuard(AssetDatabase& db, std::string file) : _db(db) {
            db._loading.push_back(std::move(file));
        }
        ~LoadingGuard() { _db._loading.pop_back(); }
        LoadingGuard(const LoadingGuard&) = delete;
        LoadingGuard& operator=(const LoadingGuard&) = delete;

    private:
        AssetDatabase& _db;
    };

    GameObject* ParsePrefab(const std::string& path);
    std::shared_ptr<ConfigAsset> ParseConfig(const std::string& path);
    std::unique_ptr<SceneAsset> ParseScene(const std::string& name);
    // Destroys a template that no cache entry holds any more, without callbacks.
    void DestroyTemplate(GameObject& root);

    std::filesystem::path _root;
    std::unique_ptr<Scene> _templates;
    std::unordered_map<std::string, PrefabEntry> _prefabs;
    std::unordered_map<std::string, ConfigEntry> _configs;
    std::unordered_map<std::string, SceneEntry> _scenes;
    std::unordered_map<const Component*, std::vector<PendingReference>> _pending;
    std::unordered_map<std::string, std::vector<AssetProblem>> _failedChecks;
    std::optional<ProjectSettings> _project;
    std::vector<AssetProblem> _projectProblems;
    std::vector<std::string> _loading;
    std::unordered_map<std::string, std::vector<std::string>> _uses;  // file -> files it used
};

}  // namespace engine
