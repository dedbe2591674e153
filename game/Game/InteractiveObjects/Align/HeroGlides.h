#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Game::Characters {
class HeroRoot;
}

namespace Game::InteractiveObjects::Align {

// The heroes an object placed (or is placing) at its holds, each with its glide, so that a
// release during the glide stops it before it joins anything.
class HeroGlides {
public:
    void Add(Characters::HeroRoot* hero, engine::Sequence glide);
    // Forgets the hero; true when its glide was still running (and is now killed).
    bool Remove(Characters::HeroRoot* hero);
    // The heroes still recorded and alive; killing every running glide.
    std::vector<Characters::HeroRoot*> RemoveAll();

private:
    struct Entry {
        engine::Ref<Characters::HeroRoot> hero;
        engine::Sequence glide;
    };
    std::vector<Entry> _entries;
};

}  // namespace Game::InteractiveObjects::Align
