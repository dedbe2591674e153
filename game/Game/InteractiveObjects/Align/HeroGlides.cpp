/*
 * Keeps at most one entry per hero, pairing the hero with the glide that was started for it.
 * Entries outlast their glides, so the list also tells the owner whom to let go of when it is
 * destroyed.
 */
#include "game/Game/InteractiveObjects/Align/HeroGlides.h"

#include <algorithm>

#include "game/Game/Characters/HeroRoot.h"

namespace Game::InteractiveObjects::Align {

namespace {
bool Kill(engine::Sequence& glide) {
    if (!glide.IsActive()) return false;
    glide.Kill();
    return true;
}
}  // namespace

void HeroGlides::Add(Characters::HeroRoot* hero, engine::Sequence glide) {
    // A second glide for the same hero replaces the first, which is killed if it still runs.
    Remove(hero);
    _entries.push_back({engine::Ref<Characters::HeroRoot>(hero), std::move(glide)});
}

bool HeroGlides::Remove(Characters::HeroRoot* hero) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [hero](const Entry& e) { return e.hero == hero; });
    if (it == _entries.end()) return false;
    const bool killed = Kill(it->glide);
    _entries.erase(it);
    // False can also mean that the entry was found and erased but its glide had already ended.
    return killed;
}

std::vector<Characters::HeroRoot*> HeroGlides::RemoveAll() {
    std::vector<Characters::HeroRoot*> heroes;
    for (Entry& e : _entries) {
        Kill(e.glide);
        // A destroyed hero is left out of the result, though its glide has been killed like the
        // others.
        if (e.hero) heroes.push_back(e.hero.Get());
    }
    _entries.clear();
    return heroes;
}

}  // namespace Game::InteractiveObjects::Align
