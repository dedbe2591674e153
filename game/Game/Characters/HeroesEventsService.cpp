/*
 * Relays the events of individual heroes to level-wide ones. When the registry adds a hero, its
 * capture and selector are subscribed to and remembered in _hooked; removal looks the entry up and
 * undoes exactly that. LateDispose first stops listening to the registry, then unhooks whatever is
 * left.
 */
#include "game/Game/Characters/HeroesEventsService.h"

#include <algorithm>

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/ObjectCapture.h"

namespace Game::Characters {

void HeroesEventsService::Initialize() {
    _heroes.OnAddItem.Subscribe(this, &HeroesEventsService::OnHeroAdded);
    _heroes.OnRemoveItem.Subscribe(this, &HeroesEventsService::OnHeroRemoved);
}

void HeroesEventsService::LateDispose() {
    _heroes.OnAddItem.Unsubscribe(this, &HeroesEventsService::OnHeroAdded);
    _heroes.OnRemoveItem.Unsubscribe(this, &HeroesEventsService::OnHeroRemoved);
    // Unhook leaves _hooked itself untouched, so the list can be walked here and cleared
    // afterwards.
    for (const Hooked& hooked : _hooked) Unhook(hooked);
    _hooked.clear();
}

void HeroesEventsService::OnHeroAdded(HeroRoot* hero) {
    if (!hero) return;
    // The components are stored as Refs so that unhooking does not have to go through the hero,
    // which may be gone by then. Either may be empty, and the entry is kept all the same.
    Hooked hooked{hero, engine::Ref<ObjectCapture>(hero->Capture()),
                  engine::Ref<HeroSelector>(hero->Selector())};
    if (ObjectCapture* capture = hooked.capture.Get()) {
        capture->OnCaptureStart.Subscribe(this, &HeroesEventsService::CaptureStarted);
        capture->OnCaptureComplete.Subscribe(this, &HeroesEventsService::CaptureCompleted);
        capture->OnCaptureLost.Subscribe(this, &HeroesEventsService::CaptureLost);
    }
    if (HeroSelector* selector = hooked.selector.Get())
        selector->OnSelectionChange.Subscribe(this, &HeroesEventsService::SelectionChanged);
    _hooked.push_back(std::move(hooked));
}

void HeroesEventsService::OnHeroRemoved(HeroRoot* hero) {
    // Compares addresses without dereferencing, so a dying hero can be looked up.
    auto it =
        std::find_if(_hooked.begin(), _hooked.end(), [hero](const Hooked& h) { return h.hero == hero; });
    if (it == _hooked.end()) return;
    // Must come before the erase, which destroys the entry being read.
    Unhook(*it);
    _hooked.erase(it);
}

// A hero destroyed first took its events with it.
void HeroesEventsService::Unhook(const Hooked& hooked) {
    if (ObjectCapture* capture = hooked.capture.Get()) {
        capture->OnCaptureStart.Unsubscribe(this, &HeroesEventsService::CaptureStarted);
        capture->OnCaptureComplete.Unsubscribe(this, &HeroesEventsService::CaptureCompleted);
        capture->OnCaptureLost.Unsubscribe(this, &HeroesEventsService::CaptureLost);
    }
    if (HeroSelector* selector = hooked.selector.Get())
        selector->OnSelectionChange.Unsubscribe(this, &HeroesEventsService::SelectionChanged);
}

}  // namespace Game::Characters
