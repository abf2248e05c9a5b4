// Runs the end-to-end test. A QApplication on the offscreen platform lays out
// the same screens the real program shows, to find where a player would click;
// its own settings go to a scratch folder, never the user's.
#include "ui/kit/fonts.h"
#include "ui/theme/look_style.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CORVANDELLE_SILENT", "app_e2e");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    kit::loadFonts();
    theme::LookStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
