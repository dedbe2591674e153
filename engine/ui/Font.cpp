/*
 * Turns a TrueType file into glyph metrics and a one-channel atlas, then answers text layout and
 * drawing from them. Load reads the file under a lock, lets Bake fill the new font, and caches it
 * only once that succeeds, after which it is handed out as const. Glyph and Kerning work in pixels
 * at the bake size, so callers scale the results to their own font size. TextureId goes through
 * the current engine's FontTextures, which registers the atlas on first use, so it needs a running
 * engine while loading does not.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/SourceTree.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine::ui {
namespace {

// Covers count code points from first upward: {32, 95} is 32 to 126.
struct Range {
    uint32_t first, count;
};
// Latin text, the typographic marks a game writes, arrows and a star.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 2}, {0x201C, 2}, {0x2022, 1},
                             {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0x2605, 2}, {0x2713, 2}};

// A copy under the engine's assets path wins if it exists; otherwise, or with no engine running,
// the source tree's copy is used.
std::filesystem::path DefaultFontPath() {
    const char* file = "fonts/DejaVuSans.ttf";
    if (Engine* e = Engine::Current(); e && !e->settings().assetsPath.empty()) {
        auto p = e->settings().assetsPath / file;
        if (std::filesystem::exists(p)) return p;
    }
    return std::filesystem::path(engine::SourceAssetsDir()) / file;
}

}  // namespace

struct Font::Impl {
    // stb keeps a pointer into these bytes inside info and Kerning still reads through it, so they
    // must stay unchanged as long as the font lives.
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    float scale = 1;
};

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    static std::mutex mutex;
    // Fonts stay baked for the whole run (a game uses a handful).
    static std::unordered_map<std::string, std::shared_ptr<const Font>> cache;
    // Held through the bake too, so two threads asking for the same file bake it once.
    std::lock_guard lock(mutex);
    // Different spellings of a path, such as "a/../b.ttf" and "b.ttf", share one entry.
    std::string key = std::filesystem::absolute(file).lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string bytes;
    try {
        bytes = ReadBoundedFile(file, FileLimits::kFont);
    } catch (const FileReadError& e) {
        error = "cannot open font " + file.string() + ": " + e.reason();
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    font->_impl->ttf.assign(bytes.begin(), bytes.end());
    font->_name = file.filename().string();
    if (!font->Bake(error)) {
        error = "font " + file.string() + ": " + error;
        return nullptr;
    }
    // Failures return before this point, so a later call tries the file again.
    cache[key] = font;
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    // Kept for the whole run: code-built UI asks for it all the time.
    static std::shared_ptr<const Font> font;
    // After a failed load this is still null, so the next call loads, and logs, again.
    if (font) return font;
    std::string error;
    font = Load(DefaultFontPath(), error);
    if (!font) Log::Error("Default font unavailable: {}", error);
    return font;
}

// The name is ignored: every request gets the default font.
std::shared_ptr<const Font> Font::GetBuiltin(std::string_view) {
    return Default();
}

bool Font::Bake(std::string& error) {
    Impl& impl = *_impl;
    const unsigned char* data = impl.ttf.data();
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (impl.ttf.size() < 12 || offset < 0 || !stbtt_InitFont(&impl.info, data, offset)) {
        error = "not a TrueType font";
        return false;
    }
    // Em-based scale, matching STBTT_POINT_SIZE below, so the line metrics and kerning agree with
    // the packed glyphs.
    impl.scale = stbtt_ScaleForMappingEmToPixels(&impl.info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    _ascent = ascent * impl.scale;
    _descent = descent * impl.scale;
    _lineGap = gap * impl.scale;

    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    packed.reserve(std::size(kRanges));
    for (const Range& r : kRanges) {
        packed.emplace_back(r.count);
        stbtt_pack_range pr{};
        pr.font_size = STBTT_POINT_SIZE(kBakeSize);
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = static_cast<int>(r.count);
        // The packer writes its results through this pointer, so the inner vector must not be
        // resized before they are read below.
        pr.chardata_for_range = packed.back().data();
        ranges.push_back(pr);
    }
    // Tries the smallest atlas first and starts over with a blank one at each height.
    for (int height : {512, 1024, 2048}) {
        _atlas = UiTexture{};
        _atlas.width = 1024;
        _atlas.height = height;
        _atlas.channels = 1;
        _atlas.pixels.assign(static_cast<size_t>(_atlas.width) * height, 0);
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, _atlas.pixels.data(), _atlas.width, height, 0, 2, nullptr)) continue;
        // Missing glyphs leave empty boxes; a failed pack means the atlas was too small.
        bool ok = stbtt_PackFontRanges(&ctx, data, 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&ctx);
        if (ok) break;
        if (height == 2048) {
            error = "glyphs do not fit the atlas";
            return false;
        }
    }

    const float w = static_cast<float>(_atlas.width), h = static_cast<float>(_atlas.height);
    for (size_t ri = 0; ri < std::size(kRanges); ++ri) {
        for (uint32_t i = 0; i < kRanges[ri].count; ++i) {
            const stbtt_packedchar& pc = packed[ri][i];
            uint32_t cp = kRanges[ri].first + i;
            // Skipped code points keep a zero advance in _ascii or stay out of _extra, which is
            // how Glyph knows to answer '?'.
            if (cp > 127 && stbtt_FindGlyphIndex(&impl.info, static_cast<int>(cp)) == 0) continue;
            GlyphInfo g;
            // stb's boxes are y down from the baseline; ours are y up.
            g.boxMin = {pc.xoff, -pc.yoff2};
            g.boxMax = {pc.xoff2, -pc.yoff};
            g.advance = pc.xadvance;
            // Atlas rows run downward, so the bottom edge is y1: in a 512-high atlas, a box from
            // row 0 to 64 gets v 0.125 at the bottom and 0 at the top.
            g.uv0 = {pc.x0 / w, pc.y1 / h};
            g.uv1 = {pc.x1 / w, pc.y0 / h};
            if (cp < 256)
                _ascii[cp] = g;
            else
                _extra.emplace(cp, g);
        }
    }
    return true;
}

// Returns a reference into the font's own tables, and the fallback is always the same '?' entry;
// Has relies on that by comparing addresses.
const GlyphInfo& Font::Glyph(uint32_t cp) const {
    if (cp < 256) {
        const GlyphInfo& g = _ascii[cp];
        if (g.advance > 0 || cp == '?') return g;
    } else if (auto it = _extra.find(cp); it != _extra.end()) {
        return it->second;
    }
    return _ascii[static_cast<unsigned char>('?')];
}

// stb answers in unscaled font units; the scale makes them bake-size pixels.
float Font::Kerning(uint32_t left, uint32_t right) const {
    return stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right)) *
           _impl->scale;
}

uint32_t Font::TextureId() const {
    return Engine::Current()->GetOrAddModule<FontTextures>().IdFor(*this);
}

// Keying by address works because Load's cache keeps each baked font alive for the whole run.
uint32_t FontTextures::IdFor(const Font& font) {
    if (auto it = _ids.find(&font); it != _ids.end()) return it->second;
    uint32_t id = Engine::Current()->GetOrAddModule<UiFrameBridge>().textures.Add(font.atlas());
    _ids.emplace(&font, id);
    return id;
}

}  // namespace engine::ui
