#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/Tools/Palette.h"

namespace Tools {

// On a level's root: the palette its blocks take their colours from.
class LevelPalette : public engine::Component {
public:
    std::shared_ptr<Palette> palette;  // empty: the default colours

    const Palette& Colors() const { return palette ? *palette : Palette::Default(); }
};

}  // namespace Tools
