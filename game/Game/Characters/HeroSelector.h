#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/SelectionView.h"

namespace Game::Characters {

class HeroRoot;

// Whether this hero is the one the player controls.
class HeroSelector : public engine::Component {
public:
    bool selected = false;  // starts the level selected
    engine::Ref<HeroRoot> root;
    engine::Ref<SelectionView> view;

    engine::Event<engine::OwnedBy<HeroSelector>, HeroRoot*, bool> OnSelectionChange;

    bool Selected() const { return selected; }

    void Start() override {
        if (view) view->Enable(selected);
    }

    // Only hero switching calls this; a repeated state changes nothing.
    void Select(bool state) {
        if (state == selected) return;
        selected = state;
        if (view) view->Enable(state);
        OnSelectionChange.Invoke(root.Get(), state);
    }
};

}  // namespace Game::Characters
