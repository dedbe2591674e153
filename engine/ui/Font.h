#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine::ui {

// One baked glyph: its box relative to the pen on the baseline (y up) and its advance, in
// pixels at the font's bake size; uv0 is the atlas coordinate of the box's bottom-left
// corner and uv1 of its top-right (v = 0 at the atlas's top row, as the draw list has it).
struct GlyphInfo {
    Vector2 boxMin{0, 0}, boxMax{0, 0};
    float advance = 0;
    Vector2 uv0{0, 0}, uv1{0, 0};
    bool visible() const { return boxMax.x > boxMin.x && boxMax.y > boxMin.y; }
};

// A TrueType font baked by stb_truetype into a one-channel atlas at one size and scaled
// for every font size. Baked once per file for the whole process; each engine registers
// the atlas as a UI texture.
class Font {
public:
    static constexpr float kBakeSize = 64;  // em size in pixels of the atlas glyphs

    // Loads and bakes a .ttf; nullptr with error set when the file is missing or unusable.
    static std::shared_ptr<const Font> Load(const std::filesystem::path& file, std::string& error);
    // The built-in font for code-built UI (DejaVu Sans from assets/fonts). Also answers to
    // the names code asks for by habit ("Arial.ttf", "LegacyRuntime.ttf").
    static std::shared_ptr<const Font> Default();
    static std::shared_ptr<const Font> GetBuiltin(std::string_view name);

    // The glyph of a code point, or of '?' when the font has none baked.
    const GlyphInfo& Glyph(uint32_t codepoint) const;
    // Whether the font draws the code point itself (Glyph answers '?' for one it lacks).
    bool Has(uint32_t codepoint) const { return codepoint == '?' || &Glyph(codepoint) != &Glyph('?'); }
    // Extra advance between two code points, pixels at the bake size.
    float Kerning(uint32_t left, uint32_t right) const;
    float ascent() const { return _ascent; }    // above the baseline, > 0
    float descent() const { return _descent; }  // below the baseline, < 0
    float lineGap() const { return _lineGap; }
    const UiTexture& atlas() const { return _atlas; }
    const std::string& name() const { return _name; }

    // The atlas's texture id in the running engine's UI textures.
    uint32_t TextureId() const;

    ~Font();

private:
    Font() = default;
    bool Bake(std::string& error);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    UiTexture _atlas;
    GlyphInfo _ascii[256];
    std::unordered_map<uint32_t, GlyphInfo> _extra;
    float _ascent = 0, _descent = 0, _lineGap = 0;
};

// Per-engine side of fonts: which atlases are registered as textures.
class FontTextures : public EngineModule {
public:
    uint32_t IdFor(const Font& font);

private:
    std::unordered_map<const Font*, uint32_t> _ids;
};

}  // namespace engine::ui
