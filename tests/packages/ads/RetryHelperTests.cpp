/*
 * Checks the delays RetryHelper gives as failures are counted, including the upper limit and the
 * restart after a reset.
 */
#include <gtest/gtest.h>

#include "packages/ads/Runtime/Loaders/RetryHelper.h"

using com::velmoor::ads::Runtime::Loaders::RetryHelper;

TEST(RetryHelper, DelaysDoubleFromTwoMillisecondsUpToSixtyFourAndResetStartsOver) {
    RetryHelper helper;
    EXPECT_EQ(helper.GetRetryDelayInMillis(), 1);  // before any failure
    const int expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int delay : expected) {
        helper.UpRetryCounter();
        EXPECT_EQ(helper.GetRetryDelayInMillis(), delay);
    }
    // A thousand more failures would overflow a plain doubling, so this shows the limit holds for
    // long failure runs.
    for (int i = 0; i < 1000; ++i) helper.UpRetryCounter();
    EXPECT_EQ(helper.GetRetryDelayInMillis(), 64);
    helper.ResetRetryCounter();
    helper.UpRetryCounter();
    EXPECT_EQ(helper.GetRetryDelayInMillis(), 2);
}
