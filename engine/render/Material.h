#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Shader property names the lit shader reads. Ids are stable for a run; look them up once.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    static constexpr int kColor = 1;          // "_Color": base colour
    static constexpr int kEmissionColor = 2;  // "_EmissionColor": added light, rgb may exceed 1
    static constexpr int kShineLocation = 3;  // "_ShineLocation": 0..1, the band across the surface
    static constexpr int kShineWidth = 4;     // "_ShineWidth": 0..1, 0 hides the band
};

// Surface of a mesh: a soft lit base colour, optional emission and a moving shine band.
struct Material {
    Color color{1, 1, 1, 1};
    Color emissionColor{0, 0, 0, 1};
    float shineLocation = 0;
    float shineWidth = 0;
    // 0 matte .. 1 glossy: the size and strength of the highlight.
    float smoothness = 0.35f;
};
using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides of material values by property id, like a material instance
// without copying the material.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { Set(id, Vector4(value, 0, 0, 0)); }
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { Set(id, Vector4(c.r, c.g, c.b, c.a)); }
    float GetFloat(int id, float fallback = 0) const {
        const Vector4* v = Find(id);
        return v ? v->x : fallback;
    }
    Color GetColor(int id, const Color& fallback) const {
        const Vector4* v = Find(id);
        return v ? Color{v->x, v->y, v->z, v->w} : fallback;
    }
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }

private:
    void Set(int id, const Vector4& v) {
        for (auto& [key, value] : _values)
            if (key == id) {
                value = v;
                return;
            }
        _values.emplace_back(id, v);
    }
    const Vector4* Find(int id) const {
        for (auto& [key, value] : _values)
            if (key == id) return &value;
        return nullptr;
    }
    std::vector<std::pair<int, Vector4>> _values;
};

}  // namespace engine
