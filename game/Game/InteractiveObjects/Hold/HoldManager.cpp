/*
 * Relays the events of an object's holds through one set of events and works out ownership on
 * demand from each hold's Owner(), so there is no separate list of holders to keep in step. Start
 * subscribes, and OnDestroy undoes exactly that through _subscribed, because holdable is public
 * and may have changed in between. Queries that name an owner go through GetOwners, which stays
 * empty until Construct has supplied the hero registry.
 */
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

#include "engine/core/Random.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/ObjectCapture.h"

namespace Game::InteractiveObjects::Hold {

using Characters::HeroRoot;

namespace {
// A hero without a selector counts as not selected.
bool IsSelected(const HeroRoot* hero) {
    return hero && hero->Selector() && hero->Selector()->Selected();
}
}  // namespace

void HoldManager::Start() {
    for (const engine::Ref<BaseHold>& ref : holdable) {
        BaseHold* hold = ref.Get();
        if (!hold) continue;
        hold->OnHoldStart().Subscribe(this, &HoldManager::HoldStarted);
        hold->OnHoldComplete().Subscribe(this, &HoldManager::HoldCompleted);
        hold->OnHoldEnd().Subscribe(this, &HoldManager::HoldEnded);
        hold->OnHoldBreak().Subscribe(this, &HoldManager::HoldBroken);
        _subscribed.push_back(ref);
    }
}

void HoldManager::Update() {
    // One job per object rather than one per hold, and nothing while it rests.
    const uint32_t version = transform().changeVersion();
    // _levelledAt starts at ~0u, so the first Update normally levels the targets even if the
    // object has not moved yet.
    if (version == _levelledAt) return;
    _levelledAt = version;
    for (const engine::Ref<BaseHold>& ref : holdable)
        if (BaseHold* hold = ref.Get())
            if (HandsTargets* targets = hold->HandsTargets()) targets->Level();
}

void HoldManager::OnDestroy() {
    for (const engine::Ref<BaseHold>& ref : _subscribed) {
        BaseHold* hold = ref.Get();
        if (!hold) continue;  // gone first, and its events with it
        hold->OnHoldStart().Unsubscribe(this, &HoldManager::HoldStarted);
        hold->OnHoldComplete().Unsubscribe(this, &HoldManager::HoldCompleted);
        hold->OnHoldEnd().Unsubscribe(this, &HoldManager::HoldEnded);
        hold->OnHoldBreak().Unsubscribe(this, &HoldManager::HoldBroken);
    }
    _subscribed.clear();
}

// The hero must not be null: a free hold's Owner() is null too and would match. GetOwners checks
// this first.
bool HoldManager::Owns(const HeroRoot* hero) const {
    for (const engine::Ref<BaseHold>& hold : holdable)
        if (hold && hold->Owner() == hero) return true;
    return false;
}

// Needs no registry, so it can be true while GetOwners is empty, as when the owner is not
// registered.
bool HoldManager::IsAnyoneHold() const {
    for (const engine::Ref<BaseHold>& hold : holdable)
        if (hold && hold->Holding()) return true;
    return false;
}

std::vector<HeroRoot*> HoldManager::GetOwners() const {
    std::vector<HeroRoot*> owners;
    if (!_heroes || !IsAnyoneHold()) return owners;
    for (HeroRoot* hero : _heroes->Items())
        if (hero && Owns(hero)) owners.push_back(hero);
    return owners;
}

bool HoldManager::IsSelectedHeroHold() const {
    HeroRoot* hero = nullptr;
    return TryGetSelectedOwner(hero);
}

bool HoldManager::TryGetSelectedOwner(HeroRoot*& hero) const {
    hero = nullptr;
    for (HeroRoot* owner : GetOwners()) {
        if (IsSelected(owner)) {
            hero = owner;
            return true;
        }
    }
    return false;
}

HeroRoot* HoldManager::GetRandomOwner() const {
    const std::vector<HeroRoot*> owners = GetOwners();
    if (owners.empty()) return nullptr;
    // The empty check above matters here: with no owners, Range(0, 0) could not give a valid
    // index.
    return owners[engine::Random::Global().Range(0, static_cast<int32_t>(owners.size()))];
}

void HoldManager::CancelCapture() {
    // Each release changes the owners: work from the list as it stood.
    std::vector<engine::Ref<HeroRoot>> owners;
    // Refs rather than raw pointers: if one release leads to a later hero being destroyed, its Ref
    // tests false and the loop skips it.
    for (HeroRoot* hero : GetOwners()) owners.emplace_back(hero);
    for (const engine::Ref<HeroRoot>& hero : owners)
        if (Characters::ObjectCapture* capture = hero ? hero->Capture() : nullptr) capture->EndCapture();
}

void HoldManager::EnableHold(bool state) {
    for (const engine::Ref<BaseHold>& hold : holdable)
        if (hold) hold->gameObject().SetActive(state);
}

}  // namespace Game::InteractiveObjects::Hold
