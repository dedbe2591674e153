/*
 * Resolves a slot to its colour and supplies the shared default palette, then registers the slot
 * names, the palette asset and the level component that refers to one, so that all three can be
 * named in data.
 */
#include "game/Tools/Palette.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Tools/LevelPalette.h"

namespace Tools {

// The reference points into this palette and lasts only as long as it does. A value outside the
// enum ends up as the wall colour.
const engine::Color& Palette::Get(PaletteSlot slot) const {
    switch (slot) {
        case PaletteSlot::Floor:
            return floor;
        case PaletteSlot::Ramp:
            return ramp;
        case PaletteSlot::Accent:
            return accent;
        case PaletteSlot::Wall:
            break;
    }
    return wall;
}

const Palette& Palette::Default() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static const Palette palette;
    return palette;
}

namespace {
const engine::EnumRegistration<PaletteSlot> kSlot("PaletteSlot", {{"floor", PaletteSlot::Floor},
                                                                  {"wall", PaletteSlot::Wall},
                                                                  {"ramp", PaletteSlot::Ramp},
                                                                  {"accent", PaletteSlot::Accent}});

const engine::ConfigRegistration<Palette> kPalette("Palette", [](auto& type) {
    type.Field("floor", &Palette::floor);
    type.Field("wall", &Palette::wall);
    type.Field("ramp", &Palette::ramp);
    type.Field("accent", &Palette::accent);
});

const engine::ComponentRegistration<LevelPalette> kLevelPalette("LevelPalette", [](auto& type) {
    type.Field("palette", &LevelPalette::palette);
});
}  // namespace

}  // namespace Tools
