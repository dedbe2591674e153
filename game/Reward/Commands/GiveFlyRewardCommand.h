#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Register.h"
#include "game/Reward/IGameRewardService.h"
#include "game/Reward/RewardConfig.h"

namespace Reward::Commands {

// Pays a reward as a small show: ten copies of the reward's item burst out around start,
// then fly one after another to target, each crediting its share when it lands. Shares
// are whole: the remainder of amount / 10 is not paid. The items are made beside start
// (under its parent), so a screen's coin lands on that screen's canvas.
class GiveFlyRewardCommand {
public:
    static constexpr int CountFlyItems = 10;

    DI_INJECT(GiveFlyRewardCommand(IGameRewardService& gameRewardService));

    // Completes when the last item has been launched and 300 ms more have passed; the
    // items still in the air land, credit and are released afterwards.
    engine::Task<> Execute(const RewardConfig& rewardConfig, engine::Transform& start,
                           engine::Transform& target);

    // One item that pays nothing flies from a screen point (pixels) to target and is gone on
    // landing: the show for something already credited, such as a coin picked up in the
    // level. It is made under parent, a laid-out element of target's canvas; the item is
    // returned for whoever wants to watch it.
    engine::GameObject& Launch(const engine::GameObject& prefab, engine::Transform& parent,
                               engine::Vector2 from, engine::Transform& target);

private:
    // One item and where it is: screen pixels on a canvas, else a world position. The
    // tweens of its two coordinates both write here, so neither reads a stale layout.
    struct FlyItem {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 point{0};
    };
    // One flight's items and how many of them have landed. Each flight counts its own, so
    // a flight started before the last one released its items still pays every share.
    struct Flight {
        std::vector<std::shared_ptr<FlyItem>> items;
        int arrived = 0;
    };

    static void Burst(const std::shared_ptr<FlyItem>& item);
    void Fly(const std::shared_ptr<Flight>& flight, const std::shared_ptr<FlyItem>& item,
             const engine::Vector3& target, GameResourceType type, int32_t share);
    static void Release(Flight& flight);

    IGameRewardService& _gameRewardService;
    std::shared_ptr<Flight> _animatedInstances = std::make_shared<Flight>();
};
DI_REGISTER(GiveFlyRewardCommand);

}  // namespace Reward::Commands
