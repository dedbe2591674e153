#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Game/InteractiveObjects/Align/IAlignment.h"

namespace Game::Characters {
class HeroRoot;
}

namespace Game::InteractiveObjects::Align {

// The heroes an object placed (or is placing) at its holds, each with its glide, so that a
// release during the glide stops it before it joins anything.
class HeroGlides {
public:
    void Add(Characters::HeroRoot* hero, engine::Sequence glide);
    // Aligns the hero at the hold and records the glide; the owner's started and completed
    // steps run only while the owner and the hero are both still there.
    template <class Owner>
    void Begin(IAlignment& alignment, Owner& owner, Hold::BaseHold* hold, Characters::HeroRoot* hero,
               void (Owner::*started)(Hold::BaseHold*, Characters::HeroRoot*),
               void (Owner::*completed)(Characters::HeroRoot*)) {
        engine::Ref<Owner> self(&owner);
        engine::Ref<Hold::BaseHold> held(hold);
        engine::Ref<Characters::HeroRoot> holder(hero);
        Add(hero, alignment.Align(
                      hold, hero,
                      [self, held, holder, started] {
                          if (self && holder) (self.Get()->*started)(held.Get(), holder.Get());
                      },
                      [self, holder, completed] {
                          if (self && holder) (self.Get()->*completed)(holder.Get());
                      }));
    }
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
