/*
 * Checks how a sound volume moves in steps of a tenth. Each row gives a starting volume, a step
 * count and the volume expected; results stay between 0 and 1, and a NaN volume steps as if from
 * 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/UI/Components/SoundSettingRow.h"

using UI::Components::SoundSettingRow;

namespace {

struct StepCase {
    float volume;
    int steps;
    float expected;
};

TEST(SoundSettingRow, StepsLandOnTenthsWithinSilentAndFull) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const StepCase cases[] = {
        {1.0f, -1, 0.9f},
        {0.9f, 1, 1.0f},
        {1.0f, 1, 1.0f},
        {0.0f, -1, 0.0f},
        {0.34f, 1, 0.4f},  // a saved volume between tenths goes to the next tenth from the
                           // nearest
        {0.1f, -1, 0.0f},
        {nan, 1, 0.1f},
        {0.7f, -10, 0.0f},
    };
    for (const StepCase& c : cases)
        EXPECT_FLOAT_EQ(SoundSettingRow::Stepped(c.volume, c.steps), c.expected)
            << c.volume << " by " << c.steps;
}

}  // namespace
