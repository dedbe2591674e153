// The clocks the frame loop runs on, and the per-frame factor that follows the same curve
// in time at any of their rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/FrameClock.h"

using engine::ClockSetting;
using engine::FactorForFrame;
using engine::FrameClock;

namespace {

std::vector<double> Frames(ClockSetting setting, int count) {
    FrameClock clock(setting);
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) frames.push_back(clock.Next(0.5));
    return frames;
}

}  // namespace

TEST(FrameClock, ASteadyRateAdvancesByItsFrameAndTheRealClockByWhatItMeasured) {
    EXPECT_EQ(Frames(ClockSetting::Fixed(), 3), std::vector<double>(3, 1.0 / 60.0));  // as it always was
    EXPECT_EQ(Frames(ClockSetting::Fixed(30), 1)[0], 1.0 / 30.0);
    EXPECT_EQ(Frames(ClockSetting{}, 2), std::vector<double>(2, 0.5));
}

TEST(FrameClock, JitterIsTheSameForASeedAndStaysBetweenATwentiethAndA144thOfASecond) {
    const std::vector<double> frames = Frames(ClockSetting::Jitter(7), 2000);
    EXPECT_EQ(frames, Frames(ClockSetting::Jitter(7), 2000));
    EXPECT_NE(frames, Frames(ClockSetting::Jitter(8), 2000));
    const auto [shortest, longest] = std::minmax_element(frames.begin(), frames.end());
    EXPECT_GE(*shortest, 1.0 / 144);
    EXPECT_LE(*longest, 1.0 / 20);
    // Spread over the whole range, not stuck at one rate.
    EXPECT_LT(*shortest, 1.0 / 120);
    EXPECT_GT(*longest, 1.0 / 25);
}

TEST(FrameFactor, IsTheFactorItselfAtASixtiethAndFollowsTheSameCurveInTimeElsewhere) {
    const float sixtieth = static_cast<float>(1.0 / 60.0);  // what the engine's frame holds
    for (float factor : {0.05f, 0.1f, 0.3f, 0.5f, 0.9f, 0.999f}) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(FactorForFrame(factor, sixtieth), factor);  // bit for bit: replays stay exact
        // Two frames of 1/60 s leave what one frame of 1/30 s leaves, and so on.
        const float rest60 = (1 - factor) * (1 - factor);
        EXPECT_NEAR(1 - FactorForFrame(factor, 1.0f / 30), rest60, 1e-6f);
        const float rest144 = 1 - FactorForFrame(factor, 1.0f / 144);
        EXPECT_NEAR(std::pow(rest144, 144.0f / 60.0f), 1 - factor, 1e-5f);
    }
    EXPECT_EQ(FactorForFrame(0.1f, 0), 0);  // a paused frame moves nothing
    EXPECT_EQ(FactorForFrame(1, 1.0f / 30), 1);
    EXPECT_EQ(FactorForFrame(0, 1.0f / 30), 0);
}
