/*
 * Checks the easing curves at their two ends and at known points, and OutBack for its overshoot.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a new curve is covered only if it sits between Linear and
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 x 0.0625 = 0.125. InBack mirrors OutBack, so their values at 0.5 add
    // up to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InOutQuart, 0.25f, 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0;
    // The curve rises to about 1.1 and comes back to 1, so the largest of 101 samples is compared,
    // not the end.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}
