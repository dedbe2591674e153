/*
 * Loads assets folder by folder and gathers what goes wrong into one report. ValidateAssets and
 * ValidateResource each build a temporary Validator, whose Check counts a file, runs its loader
 * and turns exceptions into problems, so one bad file does not end the run. Loaded prefabs and
 * scenes are also cloned into a scratch scene, and the failed checks the database holds for them
 * are added after loading. Loaders from other modules sit in a static list that a full run reads
 * last.
 */
#include "engine/assets/AssetValidator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"

namespace engine {
namespace {

struct FolderValidator {
    std::string folder;
    std::function<void(const std::string&)> load;
};

// Built on first use, so a registration during static initialisation in another file finds the
// list ready.
std::vector<FolderValidator>& FolderValidators() {
    static std::vector<FolderValidator> validators;
    return validators;
}

class Validator {
public:
    explicit Validator(AssetDatabase& db) : _db(db) {}

    ValidationReport Run() {
        std::error_code ec;
        if (!std::filesystem::is_directory(_db.root(), ec)) {
            _report.problems.push_back({_db.root().string(), "", "the assets folder does not exist"});
            return std::move(_report);
        }
        if (_db.Exists("project", "ProjectSettings"))
            Check(AssetDatabase::FileName("project", "ProjectSettings"), [&] { _db.LoadProject(); });
        for (const std::string& path : _db.List("configs"))
            Check(AssetDatabase::FileName("configs", path), [&] { _db.LoadConfig(path); });
        for (const std::string& path : _db.List("resources")) CheckResource(path);
        for (const std::string& name : _db.List("scenes"))
            Check(AssetDatabase::FileName("scenes", name), [&] {
                if (const SceneAsset* scene = _db.LoadScene(name))
                    Copy(std::vector<const GameObject*>(scene->roots.begin(), scene->roots.end()));
            });
        // Runs outside Check, so the scenes are not counted twice.
        for (const std::string& name : _db.List("scenes"))
            AddFailedChecks(AssetDatabase::FileName("scenes", name));
        for (const FolderValidator& v : FolderValidators())
            for (const std::string& path : _db.List(v.folder))
                Check(AssetDatabase::FileName(v.folder, path), [&] { v.load(path); });
        return std::move(_report);
    }

    ValidationReport RunOne(const std::string& path) {
        CheckResource(path, /*mustExist=*/true);
        return std::move(_report);
    }

private:
    void CheckResource(const std::string& path, bool mustExist = false) {
        const std::string file = AssetDatabase::FileName("resources", path);
        Check(file, [&] {
            // A null prefab passes silently in a full run, whose paths come from List; only RunOne
            // reports it as missing.
            if (GameObject* prefab = _db.LoadPrefab(path))
                Copy({prefab});
            else if (mustExist)
                Add({file, "", "the file does not exist"});
        });
        AddFailedChecks(file);
    }

    template <class F>
    void Check(const std::string& file, F&& load) {
        ++_report.files;
        // AssetError must be caught first: as a plain std::exception its problems would collapse
        // into one entry with the joined text.
        try {
            load();
        } catch (const AssetError& e) {
            for (const AssetProblem& p : e.problems()) Add(p);
        } catch (const std::exception& e) {
            Add({file, "", e.what()});
        }
    }

    void AddFailedChecks(const std::string& file) {
        for (const AssetProblem& p : _db.FailedChecks(file)) Add(p);
    }

    // A copy exercises every registered field of every component; nothing wakes.
    void Copy(const std::vector<const GameObject*>& roots) {
        Scene scratch("Validation");
        detail::CloneForest(roots, nullptr, &scratch);
    }

    // Two scenes using one bad prefab can raise the same problem; equal file, pointer and message
    // are kept once.
    void Add(const AssetProblem& p) {
        if (std::find(_report.problems.begin(), _report.problems.end(), p) == _report.problems.end())
            _report.problems.push_back(p);
    }

    AssetDatabase& _db;
    ValidationReport _report;
};

}  // namespace

ValidationReport ValidateAssets(AssetDatabase& db) {
    return Validator(db).Run();
}

ValidationReport ValidateResource(AssetDatabase& db, const std::string& path) {
    return Validator(db).RunOne(path);
}

// Loaders run in registration order, and a folder registered twice goes through both.
void RegisterFolderValidator(std::string folder, std::function<void(const std::string& path)> load) {
    FolderValidators().push_back({std::move(folder), std::move(load)});
}

}  // namespace engine
