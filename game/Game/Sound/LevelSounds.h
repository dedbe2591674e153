#pragma once
#include <vector>

#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"
#include "game/Infrastructure/Sound/ISoundService.h"

namespace Game::Sound {

// The sounds of a level's events: a tick every kTickInterval seconds of game time while a
// hero's capture runs (none in the last half interval: the pick-up comes then), a pick-up when it completes,
// a drop when a hero lets go of what it held, a soft miss when a capture breaks before it completes, a chime
// for each necessary object delivered, the fanfare at the victory. A drop in the frame of a delivery gives
// way to the chime (the delivery made the hero let go).
class LevelSounds : public engine::di::IInitializable,
                    public engine::di::ITickable,
                    public engine::di::ILateDisposable {
public:
    using HeroRoot = Characters::HeroRoot;
    using BaseHold = InteractiveObjects::Hold::BaseHold;

    static constexpr float kTickInterval = 0.2f;  // seconds of game time between ticks

    DI_INJECT(LevelSounds(Characters::HeroesEventsService& heroesEvents,
                          InteractiveObjects::Services::NecessaryObjectsEvents& necessaryObjectsEvents,
                          engine::di::SignalBus& signalBus,
                          Infrastructure::Sound::ISoundService& soundService))
        : _heroesEvents(heroesEvents),
          _necessaryObjectsEvents(necessaryObjectsEvents),
          _signalBus(signalBus),
          _soundService(soundService) {}

    void Initialize() override;
    void Tick() override;
    void LateDispose() override;

private:
    struct Capturing {
        const HeroRoot* hero;  // compared only
        float untilNextTick;
        float left;  // seconds until the capture completes
    };

    void OnCaptureStart(HeroRoot* hero, BaseHold* hold, float duration);
    void OnCaptureComplete(HeroRoot* hero, BaseHold* hold);
    void OnCaptureLost(HeroRoot* hero, BaseHold* hold);
    void OnDelivered(InteractiveObjects::InteractiveObjectRoot* object);
    void OnVictory();
    void StopTicking(const HeroRoot* hero);
    bool ForgetHolder(const HeroRoot* hero);

    Characters::HeroesEventsService& _heroesEvents;
    InteractiveObjects::Services::NecessaryObjectsEvents& _necessaryObjectsEvents;
    engine::di::SignalBus& _signalBus;
    Infrastructure::Sound::ISoundService& _soundService;
    std::vector<Capturing> _capturing;
    std::vector<const HeroRoot*> _holders;  // heroes whose capture completed, compared only
    bool _dropPending = false;
    bool _deliveredThisFrame = false;
};
DI_REGISTER(LevelSounds, engine::di::IInitializable, engine::di::ITickable, engine::di::ILateDisposable);

}  // namespace Game::Sound
