/*
 * Turns the JSON files of the animation folder into clips and animator controllers, and refuses a
 * malformed one with an AssetError naming the file and, where known, the place in it. LoadClip and
 * LoadController look in a cache held by the running engine first; on a miss they read the file,
 * parse it and keep the result. A controller gets its clips through a loader passed to the parser,
 * so controllers loaded here share cached clips. Names of parameters and states become indices
 * while parsing, which is why parameters are read before layers, and a layer's states before its
 * transitions. The folder's validator runs the same two loaders.
 */
#include "engine/animation/AnimationAssets.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

using json = nlohmann::json;

// What one engine parsed, by path under its assets folder. It goes with the engine, so
// another engine (the next test, or one over another assets folder) parses its own.
struct AnimationLibrary : EngineModule {
    // Keys are the paths as callers give them, without the folder or the ".json" ending. Values
    // are shared, so clearing the map does not destroy a clip that something still holds.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

// The running engine's library; without an engine nothing is kept.
AnimationLibrary* TheLibrary() {
    // The library is added to the engine the first time it is asked for.
    Engine* engine = Engine::Current();
    return engine ? &engine->GetOrAddModule<AnimationLibrary>() : nullptr;
}

// The cached asset under key, else the one load() gives, kept for the next call.
template <class T, class Load>
std::shared_ptr<const T> Cached(std::map<std::string, std::shared_ptr<const T>>* cache, std::string_view path,
                                const Load& load) {
    std::string key(path);
    // A null cache means no engine is running: the asset is then loaded afresh on each call.
    if (cache) {
        if (auto it = cache->find(key); it != cache->end()) return it->second;
    }
    // Runs before anything is stored, so when load() throws the cache is left without an entry and
    // the next call tries again.
    std::shared_ptr<const T> asset = load();
    if (cache) (*cache)[key] = asset;
    return asset;
}

// Maps "hero/walk" to "animation/hero/walk.json". Any two dots in a row are refused, so "../walk"
// fails and so does a plain name like "walk..old".
std::string RelativeFile(std::string_view path) {
    std::string p(path);
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos ||
        p.find("..") != std::string::npos)
        throw AssetError("animation/" + p, "",
                         "animation paths are relative and stay inside the assets folder");
    return "animation/" + p + ".json";
}

// Without an engine the root is "assets" under the working directory. Read and parse failures both
// leave as AssetError with the relative path, so callers have one kind of error to handle.
json ReadJson(const std::string& relative) {
    Engine* engine = Engine::Current();
    std::filesystem::path root = engine ? engine->settings().assetsPath : std::filesystem::path("assets");
    std::string text;
    try {
        text = ReadBoundedFile(root / relative, FileLimits::kAsset);
    } catch (const FileReadError& e) {
        throw AssetError(relative, "", e.reason());
    }
    try {
        return ParseBoundedJson<json>(text, /*allowComments=*/true);
    } catch (const JsonParseError& e) {  // a syntax error, deep nesting, or a number too large for a double
        throw AssetError(relative, "", std::string("not valid JSON: ") + e.what());
    }
}

// Marked noreturn because callers rely on it not coming back: ReadEnum, for one, uses its iterator
// right after the check.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& what) {
    throw AssetError(file, pointer, what);
}

// A number as a float; one beyond the float range is an error rather than a conversion
// that is undefined.
float AsFloat(const json& j, const std::string& file, const std::string& ptr) {
    // Read as a double first so the range can be checked before narrowing: 1e39 is a valid double
    // but lies above the largest float, about 3.4e38.
    const double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(file, ptr, "number " + j.dump() + " is out of range");
    return static_cast<float>(d);
}

// The index is added to the pointer for each part, so an oversized y in "/tracks/0/keys/2/1" is
// reported at "/tracks/0/keys/2/1/1".
Vector3 ReadVector(const json& j, const std::string& file, const std::string& ptr) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        Fail(file, ptr, "expected [x, y, z]");
    return {AsFloat(j[0], file, ptr + "/0"), AsFloat(j[1], file, ptr + "/1"),
            AsFloat(j[2], file, ptr + "/2")};
}

// Matches the exact spelling, capitals included. An unknown name fails with a suggestion drawn
// from the table's own keys, so a new table entry joins the suggestions by itself.
template <class E>
E ReadEnum(const json& j, const std::map<std::string, E>& names, const std::string& file,
           const std::string& ptr) {
    if (!j.is_string()) Fail(file, ptr, "expected a name");
    auto it = names.find(j.get<std::string>());
    if (it == names.end()) {
        std::vector<std::string> known;
        for (auto& [n, v] : names) known.push_back(n);
        Fail(file, ptr,
             "unknown value '" + j.get<std::string>() + "'" + DidYouMean(j.get<std::string>(), known));
    }
    return it->second;
}

// Turns a misspelt field into an error; otherwise "lenght" would be ignored and the default length
// used. It also proves that j is an object, which the lookups after each call depend on. A new
// field must be added to the caller's list as well as read.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const std::string& file,
               const std::string& ptr) {
    if (!j.is_object()) Fail(file, ptr, "expected an object");
    std::vector<std::string> names(known.begin(), known.end());
    for (auto& [key, value] : j.items())
        if (std::find(names.begin(), names.end(), key) == names.end())
            Fail(file, ptr + "/" + key, "unknown field '" + key + "'" + DidYouMean(key, names));
}

// The fallback stands in for a missing key only. A key that is present with another type, null
// included, is an error.
float ReadFloat(const json& j, const char* key, float fallback, const std::string& file,
                const std::string& ptr) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(file, ptr + "/" + key, "expected a number");
    return AsFloat(j[key], file, ptr + "/" + key);
}

const std::map<std::string, ClipProperty> kProperties{{"position", ClipProperty::Position},
                                                      {"rotation", ClipProperty::Rotation},
                                                      {"scale", ClipProperty::Scale}};
const std::map<std::string, ClipInterpolation> kInterpolations{{"Linear", ClipInterpolation::Linear},
                                                               {"Smooth", ClipInterpolation::Smooth}};
const std::map<std::string, AnimatorParameterType> kParamTypes{{"Float", AnimatorParameterType::Float},
                                                               {"Int", AnimatorParameterType::Int},
                                                               {"Bool", AnimatorParameterType::Bool},
                                                               {"Trigger", AnimatorParameterType::Trigger}};
const std::map<std::string, ConditionMode> kModes{
    {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
    {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};

// Needs the controller's parameters and all of the layer's states in place, because it resolves
// both by name to an index. It accepts "from" as a known field but leaves it unread:
// ParseController uses it to choose where the transition is stored.
AnimatorTransition ReadTransition(const json& t, const AnimatorController& c, const AnimatorLayer& layer,
                                  const std::string& file, const std::string& ptr) {
    CheckKeys(t, {"from", "to", "duration", "exitTime", "canTransitionToSelf", "conditions"}, file, ptr);
    AnimatorTransition tr;
    if (!t.contains("to") || !t["to"].is_string()) Fail(file, ptr + "/to", "expected the name of a state");
    tr.to = layer.FindState(t["to"].get<std::string>());
    if (tr.to < 0) Fail(file, ptr + "/to", "no state named '" + t["to"].get<std::string>() + "'");
    // A missing duration becomes 0.1 and a negative one is raised to 0.
    tr.duration = std::max(0.0f, ReadFloat(t, "duration", 0.1f, file, ptr));
    // The presence of the key turns the exit time on, so an exitTime of 0 still counts as one.
    if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        tr.exitTime = ReadFloat(t, "exitTime", 1, file, ptr);
    }
    tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
    if (t.contains("conditions")) {
        const json& conds = t["conditions"];
        if (!conds.is_array()) Fail(file, ptr + "/conditions", "expected a list");
        for (size_t i = 0; i < conds.size(); ++i) {
            std::string cp = ptr + "/conditions/" + std::to_string(i);
            CheckKeys(conds[i], {"parameter", "mode", "threshold"}, file, cp);
            TransitionCondition cond;
            std::string pname = conds[i].value("parameter", "");
            // Parameters are looked up by hash and kept as an index into the controller's list, so
            // that list must not be reordered afterwards.
            cond.parameter = c.FindParameter(Animator::StringToHash(pname));
            if (cond.parameter < 0) Fail(file, cp + "/parameter", "no parameter named '" + pname + "'");
            // A condition without a mode is an If, and one without a threshold compares with 0.
            cond.mode = conds[i].contains("mode") ? ReadEnum(conds[i]["mode"], kModes, file, cp + "/mode")
                                                  : ConditionMode::If;
            cond.threshold = ReadFloat(conds[i], "threshold", 0, file, cp);
            tr.conditions.push_back(cond);
        }
    }
    // With neither, nothing in the file would say when the transition is to happen.
    if (!tr.hasExitTime && tr.conditions.empty())
        Fail(file, ptr, "a transition needs conditions or an exit time");
    return tr;
}

// The validator checks every animation file: controllers (which have layers) and clips.
const bool kValidated = [] {
    // Runs during static initialisation, before main; the constant exists so that its initialiser
    // makes this call.
    RegisterFolderValidator("animation", [](const std::string& path) {
        // "layers" is what tells the two kinds apart. A file whose top level is not an object has
        // no such key, so it goes to LoadClip, where CheckKeys reports it.
        if (ReadJson(RelativeFile(path)).contains("layers")) {
            AnimationAssets::LoadController(path);
        } else {
            AnimationAssets::LoadClip(path);
        }
    });
    return true;
}();

}  // namespace

// A member of the wrong JSON type that a check above did not catch surfaces as the JSON
// library's exception; it is a problem of the file like any other.
[[noreturn]] void FailOnJson(const std::string& file, const json::exception& e) {
    // The pointer is left empty because the library's exception does not carry the place within
    // the file in this format.
    Fail(file, "", std::string("a value has the wrong type: ") + e.what());
}

// The try covers the whole body, so a type error from any value() or get() below ends in
// FailOnJson. An AssetError from Fail is not a json::exception and passes through with its pointer
// intact. The file name is used in messages only; nothing is read from disk here.
std::shared_ptr<AnimationClip> AnimationAssets::ParseClip(const json& j, const std::string& file) try {
    CheckKeys(j, {"name", "length", "loop", "interpolation", "tracks"}, file, "");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", std::string());
    if (clip->name.empty()) Fail(file, "/name", "a clip needs a name");
    clip->length = ReadFloat(j, "length", 1, file, "");
    if (clip->length <= 0) Fail(file, "/length", "the length must be positive");
    clip->loop = j.value("loop", true);
    if (j.contains("interpolation"))
        clip->interpolation = ReadEnum(j["interpolation"], kInterpolations, file, "/interpolation");
    // value() returns a new object, and binding it to a const reference keeps it alive to the end
    // of the function.
    const json& tracks = j.value("tracks", json::array());
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string ptr = "/tracks/" + std::to_string(i);
        CheckKeys(tracks[i], {"path", "property", "keys"}, file, ptr);
        ClipTrack track;
        track.path = tracks[i].value("path", std::string());
        // The default goes through the same table as a written name, so a track without a property
        // moves the position.
        track.property =
            ReadEnum(tracks[i].value("property", json("position")), kProperties, file, ptr + "/property");
        const json& keys = tracks[i].value("keys", json::array());
        if (keys.empty()) Fail(file, ptr + "/keys", "a track needs at least one key [time, [x, y, z]]");
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string kp = ptr + "/keys/" + std::to_string(k);
            if (!keys[k].is_array() || keys[k].size() != 2 || !keys[k][0].is_number())
                Fail(file, kp, "expected [time, [x, y, z]]");
            float time = AsFloat(keys[k][0], file, kp + "/0");
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5 followed by 0.4 is refused.
            if (!track.times.empty() && time < track.times.back())
                Fail(file, kp, "key times must not go down");
            // The small margin forgives rounding at the end: with length 1 a key at 1.00005 is
            // accepted and one at 1.001 is not.
            if (time < 0 || time > clip->length + 1e-4f) Fail(file, kp, "key time outside the clip");
            Vector3 v = ReadVector(keys[k][1], file, kp + "/1");
            track.times.push_back(time);
            // Rotation keys are written as Euler angles and stored as quaternions. A track fills
            // either rotations or vectors, one entry per time, so index k means the same key in
            // both lists.
            if (track.property == ClipProperty::Rotation) {
                Quaternion q = math::Euler(v);
                // Keep neighbouring keys in one hemisphere so slerp takes the short way.
                if (!track.rotations.empty() && glm::dot(track.rotations.back(), q) < 0) q = -q;
                // q and -q are the same rotation. The next key is compared with this stored value,
                // sign already settled, so the choice carries along the whole track.
                track.rotations.push_back(q);
            } else {
                track.vectors.push_back(v);
            }
        }
        clip->tracks.push_back(std::move(track));
    }
    return clip;
} catch (const json::exception& e) {
    FailOnJson(file, e);
}

// Clips come through loadClip, so the parser itself does not depend on where they are kept. The
// order of the sections matters: blends and conditions look up parameters that must already be in
// c.
std::shared_ptr<AnimatorController> AnimationAssets::ParseController(const json& j, const std::string& file,
                                                                     const ClipLoader& loadClip) try {
    CheckKeys(j, {"name", "parameters", "layers"}, file, "");
    auto c = std::make_shared<AnimatorController>();
    c->name = j.value("name", file);
    // Resolves a clip path for a state or a blend motion and records the clip in the controller's
    // list. A failure inside the clip's file is raised again at the place in the controller that
    // names it, with the clip's own message kept.
    auto addClip = [&](const json& v, const std::string& ptr) -> std::shared_ptr<const AnimationClip> {
        if (!v.is_string()) Fail(file, ptr, "expected a clip path");
        std::shared_ptr<const AnimationClip> clip;
        try {
            clip = loadClip(v.get<std::string>());
        } catch (const AssetError& e) {
            Fail(file, ptr, std::string("cannot load clip: ") + e.what());
        }
        if (!clip) Fail(file, ptr, "no clip '" + v.get<std::string>() + "'");
        // Compares pointers, so two states naming one path share an entry when the loader returns
        // the same object for both, as the cache does.
        if (std::find(c->clips.begin(), c->clips.end(), clip) == c->clips.end()) c->clips.push_back(clip);
        return clip;
    };
    const json& params = j.value("parameters", json::array());
    for (size_t i = 0; i < params.size(); ++i) {
        std::string ptr = "/parameters/" + std::to_string(i);
        CheckKeys(params[i], {"name", "type", "default"}, file, ptr);
        AnimatorParameter p;
        p.name = params[i].value("name", std::string());
        if (p.name.empty()) Fail(file, ptr + "/name", "a parameter needs a name");
        p.hash = Animator::StringToHash(p.name);
        p.type = ReadEnum(params[i].value("type", json("Float")), kParamTypes, file, ptr + "/type");
        if (params[i].contains("default")) {
            const json& d = params[i]["default"];
            // The JSON type of the default, not the parameter's declared type, decides what is
            // filled. A bool sets defaultBool; a number sets both the float and the int, so 2.7
            // gives 2.7 and 2. The bound keeps the conversion to int defined.
            if (d.is_boolean())
                p.defaultBool = d.get<bool>();
            else if (d.is_number() && std::fabs(d.get<double>()) < 2147483647.0)
                p.defaultFloat = AsFloat(d, file, ptr + "/default"),
                p.defaultInt = static_cast<int>(d.get<double>());
            else if (d.is_number())
                Fail(file, ptr + "/default", "number " + d.dump() + " is out of range");
            else
                Fail(file, ptr + "/default", "expected a number or a bool");
        }
        // Checked before the parameter is added, or it would find itself. The search goes by hash,
        // as every later lookup of a parameter does.
        if (c->FindParameter(p.hash) >= 0)
            Fail(file, ptr + "/name", "parameter '" + p.name + "' is declared twice");
        c->parameters.push_back(p);
    }
    const json& layers = j.value("layers", json::array());
    if (layers.empty()) Fail(file, "/layers", "a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
        std::string lp = "/layers/" + std::to_string(li);
        const json& l = layers[li];
        CheckKeys(l, {"name", "weight", "ikPass", "entry", "states", "transitions"}, file, lp);
        AnimatorLayer layer;
        layer.name = l.value("name", "Layer " + std::to_string(li));
        // The first layer has full weight unless the file says otherwise; later ones start at 0
        // and need a weight of their own to differ.
        layer.weight = ReadFloat(l, "weight", li == 0 ? 1.0f : 0.0f, file, lp);
        layer.ikPass = l.value("ikPass", false);
        const json& states = l.value("states", json::array());
        if (states.empty()) Fail(file, lp + "/states", "a layer needs at least one state");
        for (size_t si = 0; si < states.size(); ++si) {
            std::string sp = lp + "/states/" + std::to_string(si);
            const json& s = states[si];
            CheckKeys(s, {"name", "clip", "blend", "speed"}, file, sp);
            AnimatorState state;
            state.name = s.value("name", std::string());
            if (state.name.empty()) Fail(file, sp + "/name", "a state needs a name");
            if (layer.FindState(state.name) >= 0)
                Fail(file, sp + "/name", "state '" + state.name + "' is declared twice");
            state.hash = Animator::StringToHash(state.name);
            state.speed = ReadFloat(s, "speed", 1, file, sp);
            // The two tests are equal when both fields are present or both are missing, and either
            // case is an error.
            if (s.contains("clip") == s.contains("blend"))
                Fail(file, sp, "a state plays either a clip or a blend");
            if (s.contains("clip")) {
                state.clip = addClip(s["clip"], sp + "/clip");
            } else {
                const json& b = s["blend"];
                CheckKeys(b, {"parameter", "motions"}, file, sp + "/blend");
                std::string pname = b.value("parameter", "");
                // The blend is driven by an index into the parameters read above, and only a Float
                // will do: naming an Int or a Bool is refused like an unknown name.
                state.blendParameter = c->FindParameter(Animator::StringToHash(pname));
                if (state.blendParameter < 0 ||
                    c->parameters[state.blendParameter].type != AnimatorParameterType::Float)
                    Fail(file, sp + "/blend/parameter", "no float parameter named '" + pname + "'");
                const json& motions = b.value("motions", json::array());
                if (motions.empty()) Fail(file, sp + "/blend/motions", "a blend needs motions");
                for (size_t mi = 0; mi < motions.size(); ++mi) {
                    std::string mp = sp + "/blend/motions/" + std::to_string(mi);
                    CheckKeys(motions[mi], {"clip", "threshold"}, file, mp);
                    // A motion without a clip passes null to addClip, which reports it as a
                    // missing clip path.
                    state.blend.push_back({addClip(motions[mi].value("clip", json()), mp + "/clip"),
                                           ReadFloat(motions[mi], "threshold", 0, file, mp)});
                }
                // Puts the motions in rising threshold order however the file lists them: 1, 0,
                // 0.5 becomes 0, 0.5, 1. Being stable, the sort keeps the file's order for equal
                // thresholds.
                std::stable_sort(
                    state.blend.begin(), state.blend.end(),
                    [](const BlendMotion& a, const BlendMotion& b2) { return a.threshold < b2.threshold; });
            }
            layer.states.push_back(std::move(state));
        }
        // Without an entry field the layer starts in the first state listed.
        layer.entry = 0;
        if (l.contains("entry")) {
            layer.entry = layer.FindState(l["entry"].get<std::string>());
            if (layer.entry < 0)
                Fail(file, lp + "/entry", "no state named '" + l["entry"].get<std::string>() + "'");
        }
        // Comes after the loop over states, so a transition may lead to a state listed later in
        // the file than the one it leaves.
        const json& transitions = l.value("transitions", json::array());
        for (size_t ti = 0; ti < transitions.size(); ++ti) {
            std::string tp = lp + "/transitions/" + std::to_string(ti);
            const json& t = transitions[ti];
            // The layer is passed separately because it joins c's list only once it is complete.
            AnimatorTransition tr = ReadTransition(t, *c, layer, file, tp);
            std::string from = t.value("from", std::string());
            // "Any" is tested before the states are searched, so a state of that name cannot be
            // used as the start of a transition.
            if (from == "Any") {
                layer.anyStateTransitions.push_back(tr);
            } else {
                int fromIndex = layer.FindState(from);
                if (fromIndex < 0) Fail(file, tp + "/from", "no state named '" + from + "' (or \"Any\")");
                // States hold their own outgoing transitions, in the order the file gives them.
                layer.states[fromIndex].transitions.push_back(tr);
            }
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
} catch (const json::exception& e) {
    FailOnJson(file, e);
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(std::string_view path) {
    AnimationLibrary* library = TheLibrary();
    // The lambda captures path by reference, which is fine because Cached calls it before
    // returning.
    return Cached<AnimationClip>(library ? &library->clips : nullptr, path, [&] {
        const std::string file = RelativeFile(path);
        return ParseClip(ReadJson(file), file);
    });
}

std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(std::string_view path) {
    AnimationLibrary* library = TheLibrary();
    // Passing LoadClip as the loader puts the controller's clips into the clip cache too, so a
    // second controller using the same path gets the same object. Should a clip fail to load, the
    // controller is not cached, though clips loaded before it stay.
    return Cached<AnimatorController>(library ? &library->controllers : nullptr, path, [&] {
        const std::string file = RelativeFile(path);
        return ParseController(ReadJson(file), file, [](const std::string& p) { return LoadClip(p); });
    });
}

// Assets already handed out live on with their holders. Loading a path again reads the file anew
// and gives a different object from the one still in use.
void AnimationAssets::ClearCache() {
    if (AnimationLibrary* library = TheLibrary()) {
        library->clips.clear();
        library->controllers.clear();
    }
}

}  // namespace engine
