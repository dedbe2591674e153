/*
 * Builds the sprites that UI elements draw, either procedural shapes or PNG images from the assets
 * folder. Load tries its cache first, then checks the path, the file and the image's side lengths
 * before decoding. The pixels go to the frame bridge's texture registry, and the sprite keeps only
 * the id it returns.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine::ui {

namespace {
// Shape and ShapeNamed both search this table, so a new shape needs a row here to get a name and
// be found by it.
constexpr std::pair<const char*, UiShape> kShapes[] = {
    {"Rectangle", UiShape::Rectangle}, {"RoundedRectangle", UiShape::RoundedRectangle},
    {"Circle", UiShape::Circle},       {"Ring", UiShape::Ring},
    {"Star", UiShape::Star},           {"Arrow", UiShape::Arrow},
    {"Hand", UiShape::Hand},           {"Coin", UiShape::Coin},
    {"Pointer", UiShape::Pointer},
};
}  // namespace

Sprite Sprite::Shape(UiShape shape, float param) {
    Sprite s;
    s.shape = shape;
    s.param = param;
    for (auto& [name, value] : kShapes)
        if (value == shape) s.name = name;
    return s;
}

std::optional<UiShape> Sprite::ShapeNamed(std::string_view name) {
    for (auto& [n, value] : kShapes)
        if (name == n) return value;
    return std::nullopt;
}

Sprite SpriteLibrary::Load(const std::string& path) {
    // Sprites are returned by value, so callers get copies that share one texture id.
    if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
    if (std::string problem = AssetDatabase::PathProblem(path); !problem.empty()) {
        Log::Error("Cannot load sprite '{}': the path {}", path, problem);
        // Failures are not cached: the next call for the same path tries again and logs again.
        return Sprite{};
    }
    const std::filesystem::path file = Engine::Current()->settings().assetsPath / path;
    std::string bytes;
    try {
        bytes = ReadBoundedFile(file, FileLimits::kImage);
    } catch (const FileReadError& e) {
        Log::Error("Cannot load sprite {}: {}", file.string(), e.reason());
        return Sprite{};
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions from the header alone, so an oversized image is refused before its
    // pixels are allocated. If the header cannot be read, the decode below fails and reports the
    // reason.
    if (stbi_info_from_memory(data, size, &w, &h, &channels) && (w > kMaxSpriteSide || h > kMaxSpriteSide)) {
        Log::Error("Cannot load sprite {}: {} x {} pixels is larger than the limit of {} a side",
                   file.string(), w, h, kMaxSpriteSide);
        return Sprite{};
    }
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count,
    // so the texture's count is set to 4 by hand.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Cannot load sprite {}: {}", file.string(), stbi_failure_reason());
        return Sprite{};
    }
    UiTexture texture;
    texture.width = w;
    texture.height = h;
    texture.channels = 4;
    // Widening to size_t first keeps the whole product out of int arithmetic. The copy lets stb's
    // buffer be freed at once.
    texture.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    Sprite s;
    s.shape = UiShape::Sprite;
    s.texture = Engine::Current()->GetOrAddModule<UiFrameBridge>().textures.Add(std::move(texture));
    s.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    s.name = path;
    _loaded.emplace(path, s);
    return s;
}

}  // namespace engine::ui
