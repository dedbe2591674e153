#pragma once
#include "engine/assets/PrefabRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/PowerUp/Money/CollectedCoins.h"
#include "game/Reward/Commands/GiveFlyRewardCommand.h"
#include "game/UI/Components/CurrencyWidget.h"

namespace UI::Components {

// Beside the HUD's coin counter: a coin picked up in the level flies from where it lay on
// the screen to the counter, so the player sees where it went.
class CoinPickupFlight : public engine::Component {
public:
    engine::Ref<CurrencyWidget> counter;
    engine::PrefabRef<> flyItem;  // the coin that flies

    void Construct(::Game::PowerUp::Money::CollectedCoins* collectedCoins,
                   ::Game::CameraLogic::ICameraService* cameraService,
                   ::Reward::Commands::GiveFlyRewardCommand& flyReward) {
        _collectedCoins = collectedCoins;
        _cameraService = cameraService;
        _flyReward = &flyReward;
    }

    void Start() override;
    void OnDestroy() override;

private:
    void OnCollected(engine::Vector3 worldPosition);

    ::Game::PowerUp::Money::CollectedCoins* _collectedCoins = nullptr;
    ::Game::CameraLogic::ICameraService* _cameraService = nullptr;
    ::Reward::Commands::GiveFlyRewardCommand* _flyReward = nullptr;
};

}  // namespace UI::Components
