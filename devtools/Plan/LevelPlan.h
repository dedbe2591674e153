#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class AssetDatabase;
class GameObject;
}  // namespace engine

namespace Tools::Plan {

// A drawn plan and where its ground points landed.
struct PlanPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    engine::Vector2 origin{0}, originPixel{0};
    float pixelsPerMetre = 0;

    engine::Vector2 ToPixel(engine::Vector2 ground) const {
        return {originPixel.x + (ground.x - origin.x) * pixelsPerMetre,
                originPixel.y - (ground.y - origin.y) * pixelsPerMetre};
    }
};

// A level seen from straight above for designers and reviews: what every plan rule
// draws (PlanRules.h), a metre grid with coordinates, the level's name, a scale bar and a
// legend of what is shown. Needs no window or GL.
class LevelPlan {
public:
    static constexpr float kPixelsPerMetre = 48;

    static PlanPicture Draw(engine::GameObject& level, const std::string& title,
                            float pixelsPerMetre = kPixelsPerMetre);

    // --plan NAME --screenshot FILE: draws resources/levels/NAME and writes a PNG.
    // Returns the exit code: 0 written, 1 the level or the file failed, 2 a bad request
    // (unknown level, no file), with the reason on err.
    static int Write(engine::AssetDatabase& assets, const std::string& name,
                     const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};

}  // namespace Tools::Plan
