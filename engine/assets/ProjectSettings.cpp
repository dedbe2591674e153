#include "engine/assets/ProjectSettings.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Log.h"

namespace engine {

ProjectSettings ProjectSettings::Defaults() {
    ProjectSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    s.collisions.fill(~0u);
    return s;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[i] == name) return i;
    return -1;
}

std::vector<std::string> ProjectSettings::LayerNames() const {
    std::vector<std::string> names;
    for (auto& l : layers)
        if (!l.empty()) names.push_back(l);
    return names;
}

namespace {
using Scope = ReadContext::Scope;
constexpr const char* kProjectFile = "ProjectSettings";

void ReadLayers(const Json& list, ProjectSettings& s, ReadContext& ctx) {
    if (!list.is_array() || list.size() > ProjectSettings::kLayerCount) {
        ctx.Error("expected a list of at most 32 layer names");
        return;
    }
    s.layers = {};
    for (size_t i = 0; i < list.size(); ++i) {
        Scope item(ctx, i);
        std::string name;
        if (!FieldCodec<std::string>::Read(list[i], name, ctx)) continue;
        if (!name.empty() && s.NameToLayer(name) >= 0) {
            ctx.Error("layer '" + name + "' is named twice");
            continue;
        }
        s.layers[i] = name;
    }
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
        for (int k = 0; k < 2; ++k) {
            if ((k == 0 ? a : b) >= 0) continue;
            Scope side(ctx, static_cast<size_t>(k));
            const std::string name = pair[k].get<std::string>();
            ctx.Error("unknown layer '" + name + "'" + DidYouMean(name, s.LayerNames()));
        }
        if (a < 0 || b < 0) continue;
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
        for (int other = 0; other < ProjectSettings::kLayerCount; ++other) {
            const bool collide = (meets >> other) & 1u;
            if (!collide) s.collisions[other] &= ~(1u << sensor);
        }
        s.collisions[sensor] &= meets;
    }
}
}  // namespace

const ProjectSettings& AssetDatabase::LoadProject() {
    if (!_projectProblems.empty()) throw AssetError(_projectProblems);
    if (_project) return *_project;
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

namespace {
const ProjectSettings& Current() {
    static const ProjectSettings defaults = ProjectSettings::Defaults();
    return Engine::Current() ? AssetDatabase::Current().project() : defaults;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) return "";
    return Current().layers[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool CollisionMatrix::Collides(int a, int b) {
    if (a < 0 || b < 0 || a >= ProjectSettings::kLayerCount || b >= ProjectSettings::kLayerCount)
        return false;
    return (Current().collisions[a] >> b) & 1u;
}

uint32_t CollisionMatrix::MaskFor(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) return 0;
    return Current().collisions[layer];
}

}  // namespace engine
