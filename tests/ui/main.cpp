#include "platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests run with no display, in parallel, on Qt's offscreen platform.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    return RUN_ALL_TESTS();
}
