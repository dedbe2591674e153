#pragma once
#include "engine/assets/ConfigAsset.h"
#include "engine/core/Math.h"

namespace Tools {

// The named colours of a palette; files write them in lower case ("floor").
enum class PaletteSlot { Floor, Wall, Ramp, Accent };

// A level's colour set (configuration asset type "Palette"): blocks name a slot, so
// changing a slot restyles every block that uses it. Levels may share one palette file.
class Palette : public engine::ConfigAsset {
public:
    engine::Color floor = Hex(0x6D8B74);
    engine::Color wall = Hex(0xC9B79C);
    engine::Color ramp = Hex(0x9DB08F);
    engine::Color accent = Hex(0xB5A58A);

    const engine::Color& Get(PaletteSlot slot) const;
    // The colours of a level that names no palette.
    static const Palette& Default();

    // As a file's "#RRGGBB" reads.
    static constexpr engine::Color Hex(uint32_t rgb) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                1.0f};
    }
};

}  // namespace Tools
