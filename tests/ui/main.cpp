// Runs the interface tests inside a QApplication on the offscreen platform.
#include "ui/kit/accessibility.h"
#include "ui/kit/clock.h"
#include "ui/kit/fonts.h"
#include "ui/kit/image_buffers.h"
#include "ui/theme/look_style.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own policy for picture memory, from the start as in the game: set later, the buffers
    // made and freed before would be left on the heap.
    kit::keepLargeBuffersApart();
    QApplication app(argc, argv);
    kit::installAccessibility();
    kit::loadFonts();
    theme::LookStyle::install();
    // Pictures must not depend on the moment a test runs: whatever moves reads this held clock unless a
    // test sets its own.
    static kit::ManualClock held(1000);
    kit::setDefaultClock(&held);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
