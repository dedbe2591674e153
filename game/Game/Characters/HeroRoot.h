/*
 * Ties a hero's separate components together behind one object, so that code holding a HeroRoot
 * can reach its physics, movement, selection and the rest. It does no work of its own beyond
 * joining the level's registry when it starts.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/Common/Root.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {

// Declared, not included, because headers such as HeroMovement.h and HeroSelector.h refer back to
// HeroRoot; a source file that uses a part includes that part's header itself.
class HeroAnimator;
class HeroHandsIK;
class HeroMovement;
class HeroSelector;
class HeroStats;
class HeroUI;
class LevelHeroes;
class ObjectCapture;
class ObjectJoint;
class ObjectThrow;

// The hero as a whole: every hero event and query passes this to stand for the hero.
class HeroRoot : public Common::Root, public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<Common::PhysicComponent> physic;
    engine::Ref<HeroMovement> movement;
    engine::Ref<HeroSelector> selector;
    engine::Ref<ObjectJoint> joint;
    engine::Ref<ObjectCapture> capture;
    engine::Ref<ObjectThrow> objectThrow;
    engine::Ref<HeroStats> stats;
    engine::Ref<HeroAnimator> animator;
    engine::Ref<HeroHandsIK> handsIK;
    engine::Ref<HeroUI> ui;
    bool addToLevelHeroList = true;  // a hero waiting to be recruited sets this false

    // Has to run before Start, which skips the registration while _heroes is null.
    void Construct(LevelHeroes& heroes) { _heroes = &heroes; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    // These getters hand out plain pointers that are null when the reference is empty, so callers
    // test them first.
    Common::PhysicComponent* Physic() const { return physic.Get(); }
    HeroMovement* Movement() const { return movement.Get(); }
    HeroSelector* Selector() const { return selector.Get(); }
    ObjectJoint* Joint() const { return joint.Get(); }
    ObjectCapture* Capture() const { return capture.Get(); }
    ObjectThrow* Throw() const { return objectThrow.Get(); }
    HeroStats* Stats() const { return stats.Get(); }
    HeroAnimator* Animator() const { return animator.Get(); }
    HeroHandsIK* HandsIK() const { return handsIK.Get(); }
    HeroUI* UI() const { return ui.Get(); }

    void Start() override;

private:
    LevelHeroes* _heroes = nullptr;
};

}  // namespace Game::Characters
