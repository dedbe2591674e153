// The portrait game on surfaces of every shape: it fills a portrait surface and keeps its
// shape, in the middle, on a wider one.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/testing/HeadlessWorld.h"

using engine::Screen;

TEST(ScreenFraming, TheGameFillsTheHeightAndIsCentredOnSurfacesWiderThanATablet) {
    struct Case {
        int surfaceWidth, surfaceHeight;
        int width, originX;
    };
    const Case cases[] = {
        {540, 960, 540, 0},     // a phone-shaped window: all of it
        {1536, 2048, 1536, 0},  // a tablet's 3 : 4, the widest filled
        {1920, 1080, 810, 555}, {3440, 1440, 1080, 1180},
        {1081, 1440, 1080, 0},  // one pixel too wide: framed all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surfaceWidth << " x " << c.surfaceHeight);
        engine::EngineSettings settings;
        settings.screenWidth = c.surfaceWidth;
        settings.screenHeight = c.surfaceHeight;
        engine::testing::HeadlessWorld world(settings);  // as --size does headless
        EXPECT_EQ(Screen::width(), c.width);
        EXPECT_EQ(Screen::height(), c.surfaceHeight);
        EXPECT_EQ(Screen::originX(), c.originX);
        EXPECT_EQ(Screen::surfaceWidth(), c.surfaceWidth);
        EXPECT_EQ(Screen::isFramed(), c.width != c.surfaceWidth);
    }
}
