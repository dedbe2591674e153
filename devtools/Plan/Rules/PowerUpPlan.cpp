// How pick-ups appear on a level's plan, each kind its own mark: speed a blue disc with a
// white bolt, time a violet clock face, money a gold coin.
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpObject.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpObject.h"
#include "game/Game/PowerUp/Times/TimePowerUpObject.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace Tools::Plan;

// Shared by the three kinds. The marks inside are sized by hand to fit it: the bolt's tips lie
// about 0.21 from the centre and the longer clock hand ends at 0.18, so a smaller radius means
// changing them too.
constexpr float kRadius = 0.3f;
constexpr Color kSpeed{0.18f, 0.66f, 1.0f, 1};
constexpr Color kTime{0.61f, 0.42f, 1.0f, 1};
constexpr Color kMoney{1.0f, 0.78f, 0.24f, 1};
constexpr Color kMoneyEdge{0.72f, 0.53f, 0.04f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Takes the base component, which lets all three rules use it for their different pick-up types.
Vector2 At(const engine::Component& pickUp) {
    return PlanPainter::Ground(pickUp.transform().position());
}

const PlanRule<Game::PowerUp::Speed::SpeedPowerUpObject> kSpeedPickUps(
    PlanLayer::Objects, [](const Game::PowerUp::Speed::SpeedPowerUpObject& pickUp, PlanPainter& plan) {
        const Vector2 c = At(pickUp);
        plan.Disc(c, kRadius, kSpeed);
        // Four points make a zigzag: a slanting stroke to the middle, a short one across, then
        // another slanting the same way as the first.
        const std::vector<Vector2> bolt{c + Vector2(0.06f, 0.2f), c + Vector2(-0.08f, 0.0f),
                                        c + Vector2(0.08f, 0.0f), c + Vector2(-0.06f, -0.2f)};
        // Joins each point to the next and stops there, giving three strokes; the last point is
        // not joined back to the first.
        for (size_t i = 0; i + 1 < bolt.size(); ++i) plan.Line(bolt[i], bolt[i + 1], 3, kWhite);
        plan.Legend("speed pick-up (all heroes run faster)", kSpeed, LegendMark::Disc);
    });

const PlanRule<Game::PowerUp::Times::TimePowerUpObject> kTimePickUps(
    PlanLayer::Objects, [](const Game::PowerUp::Times::TimePowerUpObject& pickUp, PlanPainter& plan) {
        const Vector2 c = At(pickUp);
        plan.Disc(c, kRadius, kWhite);
        // Follows the white disc's edge at the same radius, so it has to come after the disc.
        plan.Ring(c, kRadius, 4, kTime);
        // The two hands stand at right angles, the longer along the plan's second axis and the
        // shorter along its first.
        plan.Line(c, c + Vector2(0, 0.18f), 3, kTime);
        plan.Line(c, c + Vector2(0.13f, 0), 3, kTime);
        plan.Legend("time pick-up (seconds off the clock)", kTime, LegendMark::Ring);
    });

const PlanRule<Game::PowerUp::Money::MoneyPowerUpObject> kMoneyPickUps(
    PlanLayer::Objects, [](const Game::PowerUp::Money::MoneyPowerUpObject& pickUp, PlanPainter& plan) {
        const Vector2 c = At(pickUp);
        plan.Disc(c, kRadius, kMoney);
        // The inner ring sits at 0.3 * 0.6 = 0.18, inside the disc, as the coin's raised rim.
        plan.Ring(c, kRadius * 0.6f, 3, kMoneyEdge);
        plan.Legend("money pick-up (coins)", kMoney, LegendMark::Disc);
    });

}  // namespace
