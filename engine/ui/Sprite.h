#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine::ui {

// What an Image draws: a procedural shape (crisp at any size) or a region of a texture in
// the bridge's registry. Texture coordinates follow the draw list: uv0 at the bottom-left
// corner, uv1 at the top-right, v = 0 at the image's top row.
struct Sprite {
    UiShape shape = UiShape::Rectangle;
    float param = 0;       // corner radius in pixels (rounded rectangle), ring thickness
    uint32_t texture = 0;  // UiTextureRegistry id, for UiShape::Sprite
    Vector2 uv0{0, 1}, uv1{1, 0};
    Vector2 pixelSize{0, 0};  // the texture region's size (native size)
    std::string name;         // the shape's name or the texture's path

    static Sprite Shape(UiShape shape, float param = 0);
    // The shape of that name ("Circle"...), if it is one.
    static std::optional<UiShape> ShapeNamed(std::string_view name);
    bool operator==(const Sprite&) const = default;
};

// Loads PNG sprites from the assets folder into the UI textures, once per path.
class SpriteLibrary : public EngineModule {
public:
    static SpriteLibrary& Get() { return Engine::Current()->GetOrAddModule<SpriteLibrary>(); }

    // Sprites are at most this many pixels a side (64 MiB of pixels).
    static constexpr int kMaxSpriteSide = 4096;

    // A path relative to the assets folder ("sprites/coin.png"), following the assets'
    // path rule. On failure logs an error naming the file and returns a plain rectangle.
    Sprite Load(const std::string& path);

private:
    std::unordered_map<std::string, Sprite> _loaded;
};

}  // namespace engine::ui
