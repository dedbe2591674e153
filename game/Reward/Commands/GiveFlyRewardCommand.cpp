#include "game/Reward/Commands/GiveFlyRewardCommand.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Reward::Commands {

namespace {
constexpr float kBurstRadius = 100;
constexpr float kBurstDuration = 0.2f;
constexpr int kBurstWaitMs = 300;
constexpr float kFlyDurationX = 0.19f;
constexpr float kFlyDurationY = 0.2f;
constexpr int kLaunchGapMinMs = 10;
constexpr int kLaunchGapMaxMs = 99;
constexpr int kEndWaitMs = 300;
// A lone item crosses much of the screen, so it takes longer than one of a burst.
constexpr float kLaunchDuration = 0.5f;

// A point of the flight: a UI element's pivot on the screen (pixels), else a world position.
// Screen pixels are what the burst radius is made for; world positions serve items and
// targets outside any canvas.
engine::ui::RectTransform* LaidOutRect(engine::Transform& transform) {
    auto* rect = transform.gameObject().GetComponent<engine::ui::RectTransform>();
    return rect && rect->isLaidOut() ? rect : nullptr;
}

engine::Vector3 PointOf(engine::Transform& transform) {
    if (auto* rect = LaidOutRect(transform)) return engine::Vector3(rect->screenPosition(), 0);
    return transform.position();
}

// An element inside a laid-out canvas is placed on the screen, anything else in the world.
void PlaceAt(engine::Transform& transform, const engine::Vector3& point) {
    auto* rect = transform.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect || !rect->SetScreenPosition({point.x, point.y})) transform.SetPosition(point);
}

// A new item sits where start is: a UI copy takes start's place in their common parent
// (it is laid out only from the next layout on), any other one start's position.
void PlaceOnStart(engine::Transform& item, engine::Transform& start) {
    auto* rect = item.gameObject().GetComponent<engine::ui::RectTransform>();
    auto* startRect = start.gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect && startRect) {
        rect->anchorMin = startRect->anchorMin;
        rect->anchorMax = startRect->anchorMax;
        rect->pivot = startRect->pivot;
        rect->anchoredPosition = startRect->anchoredPosition;
    } else {
        item.SetPosition(start.position());
    }
}

}  // namespace

GiveFlyRewardCommand::GiveFlyRewardCommand(IGameRewardService& gameRewardService)
    : _gameRewardService(gameRewardService) {}

engine::Task<> GiveFlyRewardCommand::Execute(const RewardConfig& rewardConfig, engine::Transform& start,
                                             engine::Transform& target) {
    auto flight = std::make_shared<Flight>();
    flight->items.reserve(CountFlyItems);
    _animatedInstances = flight;
    const int32_t share = rewardConfig.amount / CountFlyItems;
    const GameResourceType type = rewardConfig.resourceType;
    const engine::Vector3 from = PointOf(start);
    engine::Ref<engine::Transform> to(&target);

    const engine::GameObject* prefab = rewardConfig.flyResourcePrefab.Get();
    if (!prefab) {
        // Without an item to show, the reward is still paid, in the same shares.
        for (int i = 0; i < CountFlyItems; ++i) _gameRewardService.GiveReward(type, share);
        co_return;
    }
    for (int i = 0; i < CountFlyItems; ++i) {
        engine::GameObject& object = engine::Instantiate(*prefab, start.parent());
        object.SetActive(false);
        PlaceOnStart(object.transform(), start);
        flight->items.push_back(std::make_shared<FlyItem>(FlyItem{&object, from}));
    }

    for (const auto& item : flight->items) Burst(item);
    co_await engine::Delay(kBurstWaitMs);

    flight->arrived = 0;
    for (const auto& item : flight->items) {
        // The target may go with its screen; the items then land where it was last.
        const engine::Vector3 goal = to ? PointOf(*to) : from;
        Fly(flight, item, goal, type, share);
        co_await engine::Delay(engine::Random::Global().Range(kLaunchGapMinMs, kLaunchGapMaxMs + 1));
    }
    co_await engine::Delay(kEndWaitMs);
}

namespace {

// Moves one coordinate (0: x, 1: y) of the item's point to end.
template <class Item>
engine::Tween MoveAxis(const std::shared_ptr<Item>& item, int axis, float end, float duration) {
    engine::GameObject& object = *item->object;
    return engine::Tweens::To(
               object.transform(), [item, axis](engine::Transform&) { return item->point[axis]; },
               [item, axis](engine::Transform& t, float v) {
                   item->point[axis] = v;
                   PlaceAt(t, item->point);
               },
               end, duration)
        .SetLink(object);
}

}  // namespace

void GiveFlyRewardCommand::Burst(const std::shared_ptr<FlyItem>& item) {
    if (!item->object) return;
    item->object->SetActive(true);
    auto& random = engine::Random::Global();
    const engine::Vector3 start = item->point;
    MoveAxis(item, 0, random.Range(start.x - kBurstRadius, start.x + kBurstRadius), kBurstDuration);
    MoveAxis(item, 1, random.Range(start.y - kBurstRadius, start.y + kBurstRadius), kBurstDuration);
}

void GiveFlyRewardCommand::Fly(const std::shared_ptr<Flight>& flight, const std::shared_ptr<FlyItem>& item,
                               const engine::Vector3& target, GameResourceType type, int32_t share) {
    if (!item->object) return;
    MoveAxis(item, 0, target.x, kFlyDurationX);
    MoveAxis(item, 1, target.y, kFlyDurationY).OnComplete([this, flight, item, type, share] {
        _gameRewardService.GiveReward(type, share);
        if (item->object) item->object->SetActive(false);
        if (++flight->arrived > CountFlyItems - 1) Release(*flight);
    });
}

engine::GameObject& GiveFlyRewardCommand::Launch(const engine::GameObject& prefab, engine::Transform& parent,
                                                 engine::Vector2 from, engine::Transform& target) {
    engine::GameObject& object = engine::Instantiate(prefab, &parent);
    auto item = std::make_shared<FlyItem>(FlyItem{&object, engine::Vector3(from, 0)});
    PlaceAt(object.transform(), item->point);
    const engine::Vector3 goal = PointOf(target);
    MoveAxis(item, 0, goal.x, kLaunchDuration);
    MoveAxis(item, 1, goal.y, kLaunchDuration).SetEase(engine::Ease::InQuad).OnComplete([item] {
        if (item->object) engine::Destroy(*item->object);
    });
    return object;
}

void GiveFlyRewardCommand::Release(Flight& flight) {
    for (const auto& item : flight.items)
        if (item->object) engine::Destroy(*item->object);
    flight.items.clear();
}

}  // namespace Reward::Commands
